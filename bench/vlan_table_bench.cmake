# The VLAN Table page in the real main window offscreen, on a simulated switch.
target_link_libraries(${name} PRIVATE pellanor_window_fixture pellanor_pages pellanor_app)
