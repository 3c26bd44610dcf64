# The page tour drives the real main window offscreen: one QApplication per
# program, made by the same main() as the pages' tests.
target_link_libraries(test_tour PRIVATE pellanor_window_fixture)
target_sources(test_tour PRIVATE ${PROJECT_SOURCE_DIR}/tests/unit/pages/TestMain.cpp)
set(TEST_OWN_MAIN ON)
