# The wizards' tests drive real widgets offscreen with the pages' stand-in
# shell, and the main window with the shell's test doubles; one QApplication
# per program, made by the pages' main().
target_link_libraries(test_wizards PRIVATE pellanor_wizards pellanor_app pellanor_page_harness pellanor_shell_harness
    pellanor_page_main pellanor_window_fixture Qt6::Test)
set(TEST_OWN_MAIN ON)
