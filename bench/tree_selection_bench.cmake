# The whole window with the pages the program has, the sample model file, and
# QtTest for the operator's mouse and key events.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${name} PRIVATE pellanor_pages pellanor_app vesk_sim_udp Qt6::Test)
target_compile_definitions(${name} PRIVATE PELLANOR_DEVICE_MODELS="${PROJECT_SOURCE_DIR}/resources/devices.dev")
