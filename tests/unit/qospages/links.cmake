# The traffic prioritization pages in the real main window, offscreen: one
# QApplication per program, made by the pages' main().
target_link_libraries(test_qospages PRIVATE pellanor_window_fixture pellanor_pages pellanor_app pellanor_page_main)
set(TEST_OWN_MAIN ON)
