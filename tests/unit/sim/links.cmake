target_link_libraries(test_sim PRIVATE vesk_sim_udp)
# The loopback test also starts the server program itself.
add_dependencies(test_sim vesk_sim_server)
target_compile_definitions(test_sim PRIVATE VESK_SIM_SERVER="$<TARGET_FILE:vesk_sim_server>")
target_compile_definitions(test_sim PRIVATE PELLANOR_SAMPLE_MODELS="${PROJECT_SOURCE_DIR}/resources/devices.dev")
