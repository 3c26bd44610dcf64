# The record lists drive a real view offscreen: one QApplication per program,
# made by the shell tests' main(); header clicks and keys come through QTest.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_sources(test_recordlist PRIVATE ${PROJECT_SOURCE_DIR}/tests/unit/shell/TestMain.cpp)
target_link_libraries(test_recordlist PRIVATE pellanor_platform Qt6::Test)
set(TEST_OWN_MAIN ON)
