# One library per source folder; tests one executable per source folder.
include(GoogleTest)
find_package(GTest REQUIRED)

# Build cost: the Qt, standard and GoogleTest headers are parsed once per
# flavour into a precompiled header that every target of that flavour reuses,
# and a test program's .cpp files are compiled a few at a time (unity build).
option(KT_PCH "Precompiled headers for Qt, the standard library and GoogleTest" ON)
# A library's or test program's .cpp files then share one translation unit:
# the names a file keeps to itself (its unnamed namespace, its static
# functions, its macros) must differ from those of the other files of its
# library or program.
option(KT_UNITY "Compile the .cpp files of a library or test program a few at a time" ON)
set(KT_UNITY_BATCH 8 CACHE STRING "How many .cpp files of a test program are compiled together")
set(KT_UNITY_BATCH_LIB 8 CACHE STRING "How many .cpp files of a library are compiled together")

# Qt's test library as the tests use it: its headers and library, with the
# macros it would define per folder (QT_TESTCASE_BUILDDIR/SOURCEDIR, only
# for QFINDTESTDATA, which no test uses) fixed for the whole project, so
# that every test program can use the one precompiled test header.
add_library(kt_qttest INTERFACE)
target_link_libraries(kt_qttest INTERFACE $<LINK_ONLY:Qt6::Test>)
target_include_directories(kt_qttest SYSTEM INTERFACE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(kt_qttest INTERFACE QT_TESTLIB_LIB QT_TESTCASE_BUILDDIR="${PROJECT_BINARY_DIR}"
                                               QT_TESTCASE_SOURCEDIR="${PROJECT_SOURCE_DIR}")

set(KT_PCH_CORE
  <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <string> <utility> <vector>
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QMap> <QObject> <QPointer> <QRegularExpression> <QSet> <QString> <QStringList> <QTimer> <QUrl>
  <QVariant>)
set(KT_PCH_WIDGETS ${KT_PCH_CORE}
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFrame> <QHeaderView> <QKeyEvent> <QLabel>
  <QLineEdit> <QListWidget> <QMouseEvent> <QPainter> <QProgressBar> <QPushButton> <QWidget>)
# The test programs' own code is compiled at -O0: it is glue around the
# libraries it tests, which keep the build type's optimisation, and
# optimising it took a good part of the build's time. The test flavour's
# precompiled header is made with the same option (gcc ignores a header made
# at another level of optimisation).
set(KT_TEST_OPTIMIZE -O0 CACHE STRING "Optimisation option of the test programs' own code (empty: the build type's)")

# Not <QTest>: its macros differ per test folder and would void the shared header.
set(KT_PCH_TEST ${KT_PCH_WIDGETS} <gtest/gtest.h> <gmock/gmock.h> <QTemporaryDir>)

# The target that owns the precompiled header of one flavour; the others reuse it.
function(kt_pch_owner flavour out)
  set(owner kt_pch_${flavour})
  if(NOT TARGET ${owner})
    set(src ${PROJECT_BINARY_DIR}/kt_pch_${flavour}.cpp)
    if(NOT EXISTS ${src})
      file(WRITE ${src} "")
    endif()
    add_library(${owner} OBJECT ${src})
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF)  # nothing to scan
    string(TOUPPER ${flavour} up)
    target_precompile_headers(${owner} PRIVATE ${KT_PCH_${up}})
    if(flavour STREQUAL "core")
      target_link_libraries(${owner} PRIVATE Qt6::Core)
    elseif(flavour STREQUAL "widgets")
      target_link_libraries(${owner} PRIVATE Qt6::Widgets)
    else()
      target_link_libraries(${owner} PRIVATE Qt6::Widgets kt_qttest GTest::gtest GTest::gmock)
      target_compile_options(${owner} PRIVATE ${KT_TEST_OPTIMIZE})
    endif()
  endif()
  set(${out} ${owner} PARENT_SCOPE)
endfunction()

function(kt_speed_up name flavour)
  if(KT_PCH)
    kt_pch_owner(${flavour} owner)
    target_precompile_headers(${name} REUSE_FROM ${owner})
  endif()
  if(KT_UNITY)
    if(flavour STREQUAL "test")
      set(batch ${KT_UNITY_BATCH})
    else()
      set(batch ${KT_UNITY_BATCH_LIB})
    endif()
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    # Inside a unity file every .cpp file is an included one, and gcc would
    # warn of each class whose base or member lives in an unnamed namespace.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# Whether compiling against DEPS sees the Qt widget headers (directly, or
# through the PUBLIC dependencies of a project library).
function(kt_sees_widgets out)
  set(result OFF)
  foreach(d IN LISTS ARGN)
    if(d STREQUAL "Qt6::Widgets")
      set(result ON)
    elseif(TARGET ${d})
      get_target_property(w ${d} KT_WIDGETS_IN_INTERFACE)
      if(w)
        set(result ON)
      endif()
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# kt_library(NAME [WIDGETS] SOURCES... [PUBLIC targets...] [PRIVATE targets...])
# PUBLIC lists what the folder's headers include, PRIVATE what only its .cpp
# files include. WIDGETS marks a library of windows or controls; every other
# library is a core library, which reaches no widget, however indirectly
# (the include check fails otherwise). Libraries are layered in the order they are declared: a
# library links and includes only libraries declared before it
# (tests/layers/CheckIncludes.cmake checks this, and that the lists are exact).
function(kt_library name)
  cmake_parse_arguments(KT "WIDGETS" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(KT_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kt_library(${name}): unexpected ${KT_UNPARSED_ARGUMENTS}; "
      "list dependencies under PUBLIC (included by the headers) or PRIVATE (by the .cpp files only)")
  endif()
  if(KT_WIDGETS)
    set_property(GLOBAL APPEND PROPERTY KT_WIDGET_LIBRARIES ${name})
  endif()
  add_library(${name} STATIC ${KT_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${KT_PUBLIC} PRIVATE ${KT_PRIVATE})
  set_property(GLOBAL APPEND PROPERTY KT_LIBRARIES ${name})
  set_target_properties(${name} PROPERTIES KT_PUBLIC "${KT_PUBLIC}" KT_PRIVATE "${KT_PRIVATE}")
  kt_sees_widgets(iface ${KT_PUBLIC})
  kt_sees_widgets(widgets ${KT_PUBLIC} ${KT_PRIVATE})
  set_target_properties(${name} PROPERTIES KT_WIDGETS_IN_INTERFACE ${iface})
  if(widgets)
    kt_speed_up(${name} widgets)
  else()
    kt_speed_up(${name} core)
  endif()
endfunction()

# kt_test(NAME SOURCES... [DEPS targets...]); runs offscreen, each test as a fresh program with its own
# ZKR_HOME (tests/support/test_main.cpp).
# CTest runs a process per suite and engine; -DKT_TEST_PER_CASE=ON runs one per case.
option(KT_TEST_PER_CASE "A CTest test, and a process, for each GoogleTest case" OFF)
function(kt_test name)
  cmake_parse_arguments(KT "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${KT_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${KT_DEPS} kt_corwprint_widgets kt_interaction kt_ui kt_vb GTest::gtest GTest::gmock kt_qttest Qt6::Widgets)
  # The tests are listed when ctest runs, not as a build step: a CTest test
  # per suite and engine (tests/support/PruebasPorGrupo.cmake), or per case.
  if(KT_TEST_PER_CASE)
    gtest_discover_tests(${name}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      DISCOVERY_TIMEOUT 60
      DISCOVERY_MODE PRE_TEST)
  else()
    set(lista "${CMAKE_CURRENT_BINARY_DIR}/${name}_grupos.cmake")
    set(script "${PROJECT_SOURCE_DIR}/tests/support/PruebasPorGrupo.cmake")
    file(GENERATE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${name}_incluir.cmake" CONTENT
"if(EXISTS \"$<TARGET_FILE:${name}>\")
  if(NOT EXISTS \"${lista}\" OR NOT \"${lista}\" IS_NEWER_THAN \"$<TARGET_FILE:${name}>\" OR
     NOT \"${lista}\" IS_NEWER_THAN \"${script}\")
    include(\"${script}\")
    kt_descubrir_grupos(PROGRAMA \"$<TARGET_FILE:${name}>\" LISTA \"${lista}\" TIEMPO 60)
  endif()
  include(\"${lista}\")
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_CURRENT_BINARY_DIR}/${name}_incluir.cmake")
  endif()
  target_compile_options(${name} PRIVATE ${KT_TEST_OPTIMIZE})
  kt_speed_up(${name} test)
  set_property(GLOBAL APPEND PROPERTY KT_TESTS ${name})
  set_target_properties(${name} PROPERTIES KT_PRIVATE "${KT_DEPS};kt_corwprint_widgets;kt_interaction;kt_ui;kt_vb")
endfunction()

# Writes what the include check needs to know about every library and test
# program (folder, sources, declared dependencies) and registers the check.
# Called once, after every folder has been added.
function(kt_check_includes)
  get_property(libs GLOBAL PROPERTY KT_LIBRARIES)
  get_property(tests GLOBAL PROPERTY KT_TESTS)
  get_property(widget_libs GLOBAL PROPERTY KT_WIDGET_LIBRARIES)
  get_target_property(widget_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
  set(widget_headers_dir "")
  foreach(d IN LISTS widget_dirs)
    if(d MATCHES "QtWidgets$")
      set(widget_headers_dir "${d}")
    endif()
  endforeach()
  set(out "set(KT_ROOT \"${PROJECT_SOURCE_DIR}\")\n")
  string(APPEND out "set(KT_WIDGET_LIBRARIES \"${widget_libs}\")\nset(KT_WIDGET_HEADERS_DIR \"${widget_headers_dir}\")\n")
  string(APPEND out "set(KT_LIBRARIES \"${libs}\")\nset(KT_TESTS \"${tests}\")\n")
  foreach(t IN LISTS libs tests)
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(srcs ${t} SOURCES)
    get_target_property(pub ${t} KT_PUBLIC)
    get_target_property(priv ${t} KT_PRIVATE)
    if(NOT pub)
      set(pub "")
    endif()
    if(NOT priv)
      set(priv "")
    endif()
    set(abs "")
    foreach(s IN LISTS srcs)
      if(s MATCHES "\\.(cpp|h)$")
        get_filename_component(s "${s}" ABSOLUTE BASE_DIR "${dir}")
        list(APPEND abs "${s}")
      endif()
    endforeach()
    string(APPEND out "set(KT_DIR_${t} \"${dir}\")\nset(KT_SOURCES_${t} \"${abs}\")\n"
      "set(KT_PUBLIC_${t} \"${pub}\")\nset(KT_PRIVATE_${t} \"${priv}\")\n")
  endforeach()
  # The engine's internals: how it buffers rows, reads beside the session,
  # chooses, probes and translates per backend. Windows and the other layers
  # use the public API (Connection, Recordset, Command, Field, errors,
  # transactions, the statement log); the data layer and the grid reach
  # below it. kt-initdb builds each engine's schema.
  set(internal_headers
    AsideConnection.h AsideFollowUp.h BackendChoice.h ConnectionCore.h ErrorMapper.h FieldInfo.h FieldType.h
    Pg*.h RecordsetBuffer.h RecordsetFilter.h RecordsetSort.h RecordsetState.h RecordsetWriteBack.h
    ServerProbe.h SqlColumnHints.h SqlDdl.h SqlExpr.h SqlStatementRewriter.h SqlTranslator.h Sqlite*.h
    StatementWatchdog.h)
  list(TRANSFORM internal_headers PREPEND "src/platform/ado/")
  set(internal_users src/platform/ado src/data src/grid src/tools/kt-initdb)
  # Field validation of the article window knows nothing of the command bar.
  set(forbidden "src/articles/validation|src/commandbar;src/articles/widgets/validation|src/commandbar")
  string(APPEND out "set(KT_INTERNAL_HEADERS \"${internal_headers}\")\n"
    "set(KT_INTERNAL_USERS \"${internal_users}\")\nset(KT_FORBIDDEN_INCLUDES \"${forbidden}\")\n")
  file(WRITE ${PROJECT_BINARY_DIR}/kt_includes.cmake "${out}")
  add_test(NAME include_layers
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/kt_includes.cmake
            -P ${PROJECT_SOURCE_DIR}/tests/layers/CheckIncludes.cmake)
endfunction()
