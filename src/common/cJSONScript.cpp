#include "cJSONScript.h"

#include "Collection.h"
#include "Dictionary.h"
#include "Json.h"
#include "JsonValue.h"
#include "cStringBuilder.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace common {

namespace {

constexpr int kMaxDepth = 40;

// A field of the command's object; reading a missing one adds it empty.
JsonValue field(const JsonValue& object, const QString& name) {
  if (object.isEmpty()) vb::Raise(vb::errObjectVarNotSet);
  const auto dict = object.dictionary();
  if (!dict) vb::Raise(vb::errInvalidProcCall);
  return dict->Item(name);
}

bool holds(const QString& type, const QString& a, const QString& b) {
  if (type == u"eq") return vb::LCase(a) == vb::LCase(b);
  const int c = a.compare(b, Qt::CaseSensitive);
  if (type == u"gt") return c > 0;
  if (type == u"lt") return c < 0;
  if (type == u"gte") return c >= 0;
  if (type == u"lte") return c <= 0;
  return false;
}

QString placeholder(const QString& name, const JsonValue& argument) {
  QString args;
  if (const auto dict = argument.dictionary()) {
    QStringList values;
    for (const auto& [key, value] : *dict) values.append(value.toString());
    args = values.join(u',');
  } else if (argument.kind() == JsonValue::Kind::Text) {
    args = argument.toString();
  }
  return QStringLiteral("<%") + vb::UCase(name) + u'(' + args + QStringLiteral(")%>");
}

}  // namespace

cJSONScript::cJSONScript() : variables_(std::make_unique<Dictionary>()) {}
cJSONScript::~cJSONScript() = default;

QString cJSONScript::Eval(const QString& sJSON) {
  const JsonValue script = ParseJSON(sJSON);
  if (!JSONErrorText().isEmpty() || !script.isObject()) {
    ui::MsgBox(JSONErrorText(), ui::vbExclamation, QStringLiteral("Parser Error"));
    return {};
  }
  const auto list = script.collection();
  if (!list) vb::Raise(vb::errTypeMismatch);
  cStringBuilder out;
  const int count = list->Count();
  for (int i = 1; i <= count; ++i) {
    const JsonValue element = list->Item(i);
    switch (element.kind()) {
      case JsonValue::Kind::Null: out.Append(QStringLiteral("null")); break;
      case JsonValue::Kind::Text: out.Append(element.toString()); break;
      case JsonValue::Kind::Dictionary:
      case JsonValue::Kind::Collection: out.Append(ExecCommand(element)); break;
      default: vb::Raise(vb::errObjectRequired);
    }
  }
  return out.toString();
}

QString cJSONScript::ExecCommand(const JsonValue& obj) {
  if (depth_ > kMaxDepth) return QStringLiteral("ERROR: Nesting level exceeded.");
  // The level is left also when a command raises, so that failed scripts do
  // not use up the nesting allowance of the object.
  ++depth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } const leave{depth_};

  cStringBuilder out;
  switch (obj.kind()) {
    case JsonValue::Kind::Null: out.Append(QStringLiteral("null")); break;
    case JsonValue::Kind::Text: out.Append(obj.toString()); break;
    case JsonValue::Kind::Boolean: out.Append(obj.boolean() ? QStringLiteral("true") : QStringLiteral("false")); break;
    case JsonValue::Kind::Collection: {
      const auto list = obj.collection();
      const int count = list->Count();
      for (int i = 1; i <= count; ++i) out.Append(ExecCommand(list->Item(i)));
      break;
    }
    case JsonValue::Kind::Dictionary: runCommands(*obj.dictionary(), out); break;
    case JsonValue::Kind::Number:
    case JsonValue::Kind::Empty: out.Append(obj.toString().replace(u',', u'.')); break;
  }
  return out.toString();
}

void cJSONScript::runCommands(Dictionary& commands, cStringBuilder& out) {
  const QStringList keys = commands.Keys();  // reading fields may add keys
  JsonValue object;                           // the last argument that was an object
  for (const QString& key : keys) {
    const JsonValue argument = commands.value(key);
    if (argument.isObject()) object = argument;
    const QString command = vb::LCase(key);
    const auto run = [&](const QString& name) { return ExecCommand(field(object, name)); };
    const bool named = command == u"alert" || command == u"input" || command == u"switch" || command == u"set" ||
                       command == u"get" || command == u"if";
    if (named && !argument.isObject() && argument.kind() != JsonValue::Kind::Text) vb::Raise(vb::errObjectRequired);

    if (command == u"alert") {
      const QString message = run(QStringLiteral("message"));
      ui::MsgBox(message, ui::vbInformation, run(QStringLiteral("title")));
    } else if (command == u"input") {
      const QString prompt = run(QStringLiteral("prompt"));
      const QString title = run(QStringLiteral("title"));
      out.Append(ui::InputBox(prompt, title, run(QStringLiteral("default"))));
    } else if (command == u"switch") {
      QString result = run(QStringLiteral("default"));
      const QString wanted = vb::LCase(run(QStringLiteral("case")));
      const auto items = field(object, QStringLiteral("items")).collection();
      if (!items) vb::Raise(vb::errTypeMismatch);
      const int count = items->Count();
      for (int i = 1; i <= count; ++i) {
        const auto item = items->Item(i).dictionary();
        if (!item) vb::Raise(vb::errObjectRequired);
        if (vb::LCase(item->Item(QStringLiteral("case")).toString()) == wanted) {
          result = ExecCommand(item->Item(QStringLiteral("return")));
          break;
        }
      }
      out.Append(result);
    } else if (command == u"set") {
      const QString name = field(object, QStringLiteral("name")).toString();
      variables_->setItem(name, run(QStringLiteral("value")));
    } else if (command == u"get") {
      const QString name = field(object, QStringLiteral("name")).toString();
      QString result = ExecCommand(variables_->Item(name));
      if (result.isEmpty()) result = run(QStringLiteral("default"));
      out.Append(result);
    } else if (command == u"if") {
      const QString a = run(QStringLiteral("value1"));
      const QString b = run(QStringLiteral("value2"));
      const QString type = vb::LCase(field(object, QStringLiteral("type")).toString());
      out.Append(run(holds(type, a, b) ? QStringLiteral("true") : QStringLiteral("false")));
    } else if (command == u"return") {
      out.Append(argument.toString());
    } else {
      out.Append(placeholder(key, argument));
    }
  }
}

}  // namespace common
