target_link_libraries(qz_platform PUBLIC OpenSSL::Crypto)
