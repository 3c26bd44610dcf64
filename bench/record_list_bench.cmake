# The list runs in an offscreen view with the program's record list model.
target_link_libraries(${name} PRIVATE pellanor_platform)
