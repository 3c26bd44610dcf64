# The monitoring pages in the real main window on simulated switches.
target_link_libraries(${name} PRIVATE pellanor_window_fixture)
