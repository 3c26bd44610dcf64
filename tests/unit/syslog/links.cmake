# The syslog page, files and viewer, driven offscreen with the shell's test
# doubles (scripted boxes and file dialogs, fake timers, a settable clock) and
# its one-QApplication main().
target_sources(test_syslog PRIVATE ${PROJECT_SOURCE_DIR}/tests/unit/shell/ShellHarness.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/shell/TestMain.cpp)
target_link_libraries(test_syslog PRIVATE pellanor_app)
set(TEST_OWN_MAIN ON)
