# The whole window against simulated switches on loopback, with the pages the
# program has and the sample model file.
target_link_libraries(${name} PRIVATE pellanor_pages pellanor_app vesk_sim_udp)
target_compile_definitions(${name} PRIVATE PELLANOR_DEVICE_MODELS="${PROJECT_SOURCE_DIR}/resources/devices.dev")
