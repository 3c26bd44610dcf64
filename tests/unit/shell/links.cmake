# The shell's tests drive real widgets offscreen: one QApplication per
# program, made by the folder's own main().
target_link_libraries(test_shell PRIVATE pellanor_app pellanor_shell_harness pellanor_shell_main)
set(TEST_OWN_MAIN ON)
target_link_libraries(test_shell PRIVATE vesk_sim_udp)
# The filter dialog's tests type into its edits like the operator.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(test_shell PRIVATE Qt6::Test)
target_compile_definitions(test_shell PRIVATE PELLANOR_SAMPLE_MODELS="${PROJECT_SOURCE_DIR}/resources/devices.dev")
