# The file loaders work on byte buffers and need no QApplication; the
# corpus replay runs the fuzz target's own checks.
target_link_libraries(test_configfiles PRIVATE pellanor_configfiles)
target_sources(test_configfiles PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz/ConfigXmlHarness.cpp)
target_compile_definitions(test_configfiles PRIVATE
    CONFIG_XML_CORPUS_DIR="${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/configxml")
