# The syslog page, files and viewer, driven offscreen with the shell's test
# doubles (scripted boxes and file dialogs, fake timers, a settable clock) and
# its one-QApplication main().
target_link_libraries(test_syslog PRIVATE pellanor_app pellanor_shell_harness pellanor_shell_main
    pellanor_window_fixture)
set(TEST_OWN_MAIN ON)
