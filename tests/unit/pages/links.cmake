# The pages' tests drive real widgets offscreen: one QApplication per
# program, made by the folder's own main(). Pages in the real main window use
# the shell's test doubles.
target_link_libraries(test_pages PRIVATE pellanor_pages pellanor_app)
target_sources(test_pages PRIVATE ${PROJECT_SOURCE_DIR}/tests/unit/shell/ShellHarness.cpp)
set(TEST_OWN_MAIN ON)
