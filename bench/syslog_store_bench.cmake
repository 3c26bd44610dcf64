# The receiving path runs through the real main window and syslog page.
target_link_libraries(${name} PRIVATE pellanor_app)
