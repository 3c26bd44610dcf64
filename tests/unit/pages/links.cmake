# The pages' tests drive real widgets offscreen: one QApplication per
# program, made by the folder's own main().
target_link_libraries(test_pages PRIVATE pellanor_pages pellanor_app pellanor_page_harness pellanor_page_main)
set(TEST_OWN_MAIN ON)
# The sample model file, whose every model is run against the simulator.
target_compile_definitions(test_pages PRIVATE PELLANOR_SAMPLE_MODELS="${PROJECT_SOURCE_DIR}/resources/devices.dev")
