#pragma once
// Why a libcurl transfer failed, in the program's words. libcurl's own texts
// are English and name hosts, ports and timings; the user reads these.
#include <QString>

namespace net {

// The text for a libcurl result code (CURLcode); a code without a text of its
// own gives a general one carrying the number.
QString motivoCurl(int codigo);

}  // namespace net
