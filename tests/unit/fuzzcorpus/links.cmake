# The corpus replay runs the fuzz harnesses themselves, built plainly.
target_sources(test_fuzzcorpus PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz/DispatchHarness.cpp
    ${PROJECT_SOURCE_DIR}/tests/fuzz/DispatchSessions.cpp ${PROJECT_SOURCE_DIR}/tests/fuzz/FeatureFuzz.cpp
    ${PROJECT_SOURCE_DIR}/tests/fuzz/SettingsRedsecSessions.cpp ${PROJECT_SOURCE_DIR}/tests/fuzz/SwitchingSessions.cpp
    ${PROJECT_SOURCE_DIR}/tests/fuzz/ManagementSessions.cpp)
target_compile_definitions(test_fuzzcorpus PRIVATE
    DISPATCH_CORPUS_DIR="${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/dispatch"
    FEATURE_CORPUS_DIR="${PROJECT_SOURCE_DIR}/tests/fuzz/corpus")
