# Data protection (AES-256-GCM) uses OpenSSL's crypto library.
target_link_libraries(qz_platform PUBLIC OpenSSL::Crypto)
