# The reference digest to compare throughput with.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_link_libraries(${name} PRIVATE OpenSSL::Crypto)
