#pragma once

// The store identifiers of this game, its maker and the four advertised apps, and the store's
// web host. Fixed at build time (cmake/StoreSettings.cmake).
namespace store {

extern const char* const ownStoreId;
extern const char* const developerStoreId;
extern const char* const promoStoreId1;
extern const char* const promoStoreId2;
extern const char* const promoStoreId3;
extern const char* const promoStoreId4;
extern const char* const webHost;

} // namespace store
