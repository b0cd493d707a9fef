/*
 * Defines the store identifiers from build-time macros.
 */
#include "app/StoreIds.h"

namespace store {

// A const at namespace scope is file-local by default; the header's extern declarations make these
// linkable.
const char* const ownStoreId = TIPTOE_OWN_STORE_ID;
const char* const developerStoreId = TIPTOE_DEVELOPER_STORE_ID;
const char* const promoStoreId1 = TIPTOE_PROMO_STORE_ID_1;
const char* const promoStoreId2 = TIPTOE_PROMO_STORE_ID_2;
const char* const promoStoreId3 = TIPTOE_PROMO_STORE_ID_3;
const char* const promoStoreId4 = TIPTOE_PROMO_STORE_ID_4;
const char* const webHost = TIPTOE_STORE_WEB_HOST;

} // namespace store
