# The corpus replay runs the fuzz harness itself, built plainly.
target_sources(test_fuzzcorpus PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz/DispatchHarness.cpp
    ${PROJECT_SOURCE_DIR}/tests/fuzz/DispatchSessions.cpp)
target_include_directories(test_fuzzcorpus PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz)
target_compile_definitions(test_fuzzcorpus PRIVATE
    DISPATCH_CORPUS_DIR="${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/dispatch")
