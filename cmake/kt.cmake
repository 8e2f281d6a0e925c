# One library per source folder; tests one executable per source folder.
include(GoogleTest)
find_package(GTest REQUIRED)

# kt_library(NAME SOURCES... [DEPS targets...])
function(kt_library name)
  cmake_parse_arguments(KT "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${KT_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${KT_DEPS})
endfunction()

# kt_test(NAME SOURCES... [DEPS targets...]); runs offscreen, each test as a fresh program with its own
# ZKR_HOME (tests/support/test_main.cpp).
function(kt_test name)
  cmake_parse_arguments(KT "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${KT_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${KT_DEPS} kt_ui kt_vb GTest::gtest GTest::gmock Qt6::Test Qt6::Widgets)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
