# The record lists drive a real view offscreen: one QApplication per program,
# made by the shell tests' main(); header clicks, row clicks and keys come
# through QTest and the pages' row steps. The pages' row editor is tested here
# on a bare list.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_sources(test_recordlist PRIVATE ${PROJECT_SOURCE_DIR}/tests/unit/shell/TestMain.cpp
    ${PROJECT_SOURCE_DIR}/tests/window/RowSteps.cpp)
target_link_libraries(test_recordlist PRIVATE pellanor_platform pellanor_pages Qt6::Test)
set(TEST_OWN_MAIN ON)
