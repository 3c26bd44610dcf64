# The page tour drives the real main window offscreen: one QApplication per
# program, made by the pages' main().
target_link_libraries(test_tour PRIVATE pellanor_window_fixture pellanor_page_main)
set(TEST_OWN_MAIN ON)
