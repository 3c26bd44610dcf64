# The redundancy and access security pages in the real main window,
# offscreen, on simulated switches: one QApplication per program, made by the
# pages' main(). (pellanor_pages and pellanor_app named here too: they pick
# the Qt tests' precompiled header.)
target_link_libraries(test_redundancypages PRIVATE pellanor_window_fixture pellanor_pages pellanor_app
    pellanor_page_main)
set(TEST_OWN_MAIN ON)
