# The corpus replay runs the fuzz harnesses themselves, built plainly.
target_sources(test_fuzzcorpus PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz/DispatchHarness.cpp
    ${PROJECT_SOURCE_DIR}/tests/fuzz/DispatchSessions.cpp ${PROJECT_SOURCE_DIR}/tests/fuzz/FeatureFuzz.cpp
    ${PROJECT_SOURCE_DIR}/tests/fuzz/SettingsRedsecSessions.cpp ${PROJECT_SOURCE_DIR}/tests/fuzz/SwitchingSessions.cpp
    ${PROJECT_SOURCE_DIR}/tests/fuzz/ManagementSessions.cpp)
target_compile_definitions(test_fuzzcorpus PRIVATE
    DISPATCH_CORPUS_DIR="${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/dispatch"
    FEATURE_CORPUS_DIR="${PROJECT_SOURCE_DIR}/tests/fuzz/corpus")
# Each family's sessions file defines its fuzz target's functions under the
# same names, so each compiles on its own in a unity build.
set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/fuzz/SettingsRedsecSessions.cpp
    ${PROJECT_SOURCE_DIR}/tests/fuzz/SwitchingSessions.cpp ${PROJECT_SOURCE_DIR}/tests/fuzz/ManagementSessions.cpp
    TARGET_DIRECTORY test_fuzzcorpus PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
