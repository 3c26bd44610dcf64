# The wizards' tests drive real widgets offscreen with the pages' stand-in
# shell, and the main window with the shell's test doubles; one QApplication
# per program, made by the pages' main().
target_link_libraries(test_wizards PRIVATE pellanor_wizards pellanor_app)
target_sources(test_wizards PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/unit/pages/PageHarness.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/unit/pages/TestMain.cpp ${CMAKE_CURRENT_SOURCE_DIR}/unit/shell/ShellHarness.cpp)
set(TEST_OWN_MAIN ON)
