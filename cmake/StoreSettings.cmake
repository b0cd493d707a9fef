# Store identifiers and the store's web host, fixed at build time in this one place.
set(TIPTOE_OWN_STORE_ID "com.tiptoe.shoeshop" CACHE STRING "The game's own store package id (rate-us link)")
set(TIPTOE_DEVELOPER_STORE_ID "TiptoeGames" CACHE STRING "The maker's developer-page id (more-games link)")
set(TIPTOE_PROMO_STORE_ID_1 "com.tiptoe.bakery" CACHE STRING "Cross-promotion app 1")
set(TIPTOE_PROMO_STORE_ID_2 "com.tiptoe.petvet" CACHE STRING "Cross-promotion app 2")
set(TIPTOE_PROMO_STORE_ID_3 "com.tiptoe.icecream" CACHE STRING "Cross-promotion app 3")
set(TIPTOE_PROMO_STORE_ID_4 "com.tiptoe.dollhouse" CACHE STRING "Cross-promotion app 4")
set(TIPTOE_STORE_WEB_HOST "play.google.com" CACHE STRING "Web host of the app store")
