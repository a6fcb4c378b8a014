/*
 * Keeps the settings as a macro that takes ten other macros, one per form, and applies them to its
 * rows. They are matched by position, so each expansion must pass them in the parameter order. A
 * service value is found by its key text, so that spelling must stay even where the property's
 * differs. Pack amounts are used both as C++ arguments and, turned into text, as JSON, so they
 * must be plain decimal literals. The list is one continued line: rows end in a backslash, and
 * notes inside need the block form, since a line comment would swallow the rows after it.
 */
#pragma once
// Every remotely tunable setting of the game, in one list. Each entry names the constant
// that holds its key, the key text the service knows, the property that reads it and its
// built-in default; RemoteConfigSettings expands the list into its constants, its
// properties and the defaults it hands to the service.
//
// Forms (the property's type, then the kind its default is kept in):
//   TEXT(C, key, Property, "default")                     text; text
//   DTEXT(C, key, Property, Name, "before", "after")      text; text around the deployment value Name
//   BUILT(C, key, Property, Builder)                      text; text made by RemoteConfigBuiltIn::Builder()
//   BOOL(C, key, Property, default)                       bool; bool
//   INT(C, key, Property, default)                        32-bit; 32-bit
//   INT_L(C, key, Property, default)                      32-bit; 64-bit
//   LONG(C, key, Property, default)                       64-bit; 64-bit
//   LONG_I(C, key, Property, default)                     64-bit; 32-bit
//   FLOAT(C, key, Property, default)                      single real; single real
//   PACK(C, key, Property, "name", gold, token, mulligan, stone, wildcard, row builder, "product")
//                                                         GoldShopPack; its JSON text

#define GLOMP_RC_SHORT_PRIVACY_BEFORE_LINK \
  "To start saving Glomps you must read and accept our <color=#3C78FFFF><u><link=\""
// Picks up exactly where the text before the link stops, inside the quotes of the link tag. With
// an address X between them, the result reads link="X" followed by the visible words, and the tags
// are then closed in the reverse of their opening order: link, underline, colour. Both halves must
// be edited together, and the address must not contain a double quote, which would end the link
// early.
#define GLOMP_RC_SHORT_PRIVACY_AFTER_LINK "\">Privacy Policy</link></u></color>"

// Adjacent literals are joined by the compiler into one text, so a space at the end of a piece is
// what separates its last word from the next one, and lines break only at the written \n. The
// margin tag opened before the bullets is closed after them, so the last paragraph returns to the
// normal margin. This is the default of both the iOS and the Android entry: an edit here changes
// both, while the service can still set each under its own key. Unlike the small print, the text
// has no placeholder to fill in.
#define GLOMP_RC_ACCEPTANCE_TERMS                                                                          \
  "By downloading or playing our games, you consent to the collection of information about you and your " \
  "device.\n"                                                                                              \
  "We use this data to provide our games and Services to you, including for the purposes of:\n"           \
  "<margin-left=1em>"                                                                                      \
  "\u2022<indent=3em>Optimization</indent>\n"                                                              \
  "\u2022<indent=3em>Preventing fraud</indent>\n"                                                          \
  "\u2022<indent=3em>Customizing in-game offers</indent>\n"                                                \
  "\u2022<indent=3em>Verifying purchases</indent>\n"                                                       \
  "\n"                                                                                                     \
  "</margin>"                                                                                              \
  "We may also use it for the other purposes set out in the Privacy Policy, including for Marketing and "  \
  "Advertising purposes."

// A format text: {1} is the privacy-policy address.
#define GLOMP_RC_SMALL_PRINT                                                                               \
  "By pressing the \u201cPLAY\u201d button below, I confirm I am 16 years old or older. I have read and " \
  "agree to GLOMP\u2019s <color=#3C78FFFF><u><link=\"{1}\">Privacy Policy</link></u></color>"

// Shared as the default by the iOS and the Android entry. The age repeats the one in the small
// print above, so the two texts have to be changed together; a remote value for one of them does
// not alter the other.
#define GLOMP_RC_IF_YOU_DO_NOT_AGREE "If you do not agree or are under age 16, please exit this application"

// The form's pre-fill query: {0} user id, {1} e-mail, {2} name, {3} feedback kind.
#define GLOMP_RC_FEEDBACK_FORM_QUERY \
  "?usp=pp_url&entry.1591633300={3}&entry.485428648={2}&entry.879531967={1}&entry.213458693={0}"

// The JSON text of a bundle pack, exactly as the service is given it.
#define GLOMP_RC_PACK_JSON(NAME, G, T, M, S, W, R, PRODUCT)                                                \
  "{\"PackName\":\"" NAME "\",\"Amounts\":{\"keys\":[\"gold\",\"token\",\"mulligan\",\"stone\",\"wildcard\"," \
  "\"row_builder\"],\"values\":[" #G "," #T "," #M "," #S "," #W "," #R "]},\"ProductID\":\"" PRODUCT "\"}"

// clang-format off
#define GLOMP_REMOTE_SETTINGS(TEXT, DTEXT, BUILT, BOOL, INT, INT_L, LONG, LONG_I, FLOAT, PACK) \
  /* behaviour and tuning */ \
  BOOL(FORCE_APP_UPDATE, "ForceAppUpdate", ForceAppUpdate, false) \
  BOOL(REPORT_SET_MODE_TO_ANALYTICS, "reportSetModeToAnalytics", ReportSetModeToAnalytics, true) \
  BOOL(REPORT_INVALID_SET_MODE_TO_ANALYTICS, "reportInvalidSetModeToAnalytics", ReportInvalidSetModeToAnalytics, true) \
  FLOAT(SECONDS_TO_HOLD_FIREZONE_TO_MOVE, "secondsToHoldFirezoneToMove", SecondsToHoldFirezoneToMove, 0.3f) \
  LONG_I(FCM_IOS_OPT_IN_AFTER_X_GAMES, "FcmIOSOptInAfterXGames", FcmIOSOptInAfterXGames, 2) \
  BOOL(ENABLE_ZOOM, "EnableZoom", EnableZoom, false) \
  FLOAT(MAX_ZOOM_Y, "MaxZoomY", MaxZoomY, 1.3f) \
  BUILT(TUTORIAL_PUZZLE, "tutorial_puzzle", TutorialPuzzle, TutorialPuzzle) \
  /* share and links */ \
  DTEXT(SHARE_URL, "ShareUrl", ShareUrl, ShareUrl, "", "") \
  BOOL(ENCRYPT_SHARE_URL_ENABLED, "EncryptShareUrlEnabled", EncryptShareURLEnabled, false) \
  BOOL(SHARE_LONG_URL_ENABLED, "ShareLongUrlEnabled", ShareLongURLEnabled, false) \
  BOOL(SHARE_SHORT_URL_ENABLED, "ShareShortUrlEnabled", ShareShortURLEnabled, true) \
  DTEXT(DYNAMIC_LINK_PREFIX, "DynamicLinkPrefix", DynamicLinkPrefix, DynamicLinkPrefix, "", "") \
  DTEXT(ENCRYPTION_KEY_STRING, "encryptionKey_string", EncryptionKey, EncryptionKey, "", "") \
  BOOL(ALLOW_DECRYPT_DEEO_LINK, "AllowDecryptDeeoLink", AllowDecryptedDeepLink, true) \
  BOOL(ALLOW_DECRYPT_DEEP_LINK_SLCT_GAME, "AllowDecryptDeepLinkSlctGame", AllowDecryptedDeepLinkSelectGame, true) \
  /* ball sets */ \
  TEXT(GLOMP_SET_LOADING_TYPE, "GlompSetLoadingType", GlompSetLoadingType, "none") \
  INT(GLOMP_SET_EXPIRATION_DATE_ID, "GlompSetExpirationDateID", GlompSetExpirationDateID, 2147483647) \
  TEXT(GLOMP_SET_NAME, "GlompSetName", GlompSetName, "halloweennewwithoutsome") \
  DTEXT(GLOMP_SET_BASEURL, "GlompSetBaseurl", GlompSetBaseurl, ImageStorageUrl, "", "glompsets/") \
  INT(GLOMP_SET_ABSOLUTE_DATE_ID_REFRESH, "GlompSetAbsoluteDateIDRefresh", GlompSetAbsoluteDateIDRefresh, (-2147483647 - 1)) \
  BOOL(DISABLE_ALL_DYNAMIC_LINK_GLOMP_SETS, "DisableAllDynamicLinkGlompSets", DisableAllDynamicLinkGlompSets, false) \
  /* backend */ \
  BOOL(IS_FIREBASE_DATABASE_ENABLED, "IsFirebaseDatabaseEnabled", IsFirebaseDatabaseEnabled, true) \
  BOOL(IS_GRANT_GOODIES_FROM_RTDB_ENABLED, "IsGrantGoodiesFromRTDBEnabled", IsGrantGoodiesFromRTDBEnabled, true) \
  BOOL(IS_SAVE_LOCAL_SCORES_TO_RTDB_ENABLED, "IsSaveLocalScoresToRTDBEnabled", IsSaveLocalScoresToRTDBEnabled, true) \
  BOOL(GOOGLE_PLAY_GAMES_NO_CACHE, "GooglePlayGamesNoCache", GooglePlayGamesNoCache, true) \
  LONG(LEADER_BOARD_MAX_SCORES_TO_SHOW, "leaderBoardMaxScoresToShow", LeaderBoardMaxScoresToShow, 20) \
  /* challenges */ \
  BOOL(ENABLE_GLOMP_CHALLENGES, "EnableGlompChallenges", EnableGlompChallenges, false) \
  BOOL(GLOMP_CHALLENGE_SHOW_COMPLETED, "GlompChallengeShowCompleted", GlompChallengeShowCompleted, true) \
  /* rate us */ \
  LONG_I(RATE_US_NUMBER_OF_ACTIVE_DAYS_BEFORE_SHOWING, "RateUsNumberOfActiveDaysBeforeShowing", RateUsNumberOfActiveDaysBeforeShowing, 3) \
  LONG_I(RATE_US_MINIMUM_NUMBER_OF_DAYS_BETWEEN_SHOWING, "RateUsMinimumNumberOfDaysBetweenShowing", RateUsMinimumNumberOfDaysBetweenShowing, 180) \
  DTEXT(IOS_GAME_ID, "IosGameId", IosGameId, IosGameId, "", "") \
  DTEXT(MACOS_GAME_ID, "MacosGameId", MacOsGameId, MacosGameId, "", "") \
  DTEXT(MACOS_SCHEME_URL, "MacosSchemeUrl", MacOsSchemeUrl, MacosSchemeUrl, "", "") \
  DTEXT(WINDOWSOS_GAME_ID, "WindowsosGameId", WindowsGameId, WindowsGameId, "", "") \
  DTEXT(WINDOWS_SCHEME_URL, "WindowsSchemeUrl", WindowsSchemeUrl, WindowsSchemeUrl, "", "") \
  /* offer wall */ \
  BOOL(INIT_OFFERWALL, "initOfferwall", InitOfferWall, true) \
  BOOL(ENABLE_OFFERWALL_REWARD_CALLBACK, "enableOfferwallRewardCallback", EnableOfferWallRewardCallback, true) \
  BOOL(ENABLE_OFFER_WALL, "enableOfferWall", EnableOfferWall, false) \
  BOOL(ENABLE_OFFER_WALL_BANNER, "enableOfferWallBanner", EnableOfferWallBanner, true) \
  BOOL(ENABLE_OFFER_WALL_TOKEN_SHOP, "enableOfferWallTokenShop", EnableOfferWallTokenShop, true) \
  BOOL(ENABLE_OFFER_WALL_GOLD_SHOP, "enableOfferWallGoldShop", EnableOfferWallGoldShop, true) \
  BOOL(ENABLE_OFFER_WALL_POLLING, "enableOfferWallPolling", EnableOfferWallPolling, true) \
  LONG(OFFERWALL_POLL_TIME_INTERVAL, "offerwallPollTimeInterval", OfferWallPollTimeIntervalInSeconds, 300) \
  LONG(OFFERWALL_GOLD_SHOP_PROBIBILITY, "offerwallGoldShopProbibility", ProbabilityOfShowingOfferWallGoldShop, 50) \
  LONG(OFFERWALL_BANNER_PROBIBILITY, "offerwallBannerProbibility", ProbabilityOfShowingOfferWallBanner, 90) \
  /* store ids */ \
  DTEXT(IAP_GOLD_PACK1_IOS, "IapGoldPack1Ios", IapGoldPack1Ios, ApplicationId, "", ".goldpack1") \
  DTEXT(IAP_GOLD_PACK1_ANDROID, "IapGoldPack1Android", IapGoldPack1Android, ApplicationId, "", ".goldpack1") \
  DTEXT(IAP_GOLD_PACK2_IOS, "IapGoldPack2Ios", IapGoldPack2Ios, ApplicationId, "", ".goldpack2") \
  DTEXT(IAP_GOLD_PACK2_ANDROID, "IapGoldPack2Android", IapGoldPack2Android, ApplicationId, "", ".goldpack2") \
  DTEXT(IAP_GOLD_PACK3_IOS, "IapGoldPack3Ios", IapGoldPack3Ios, ApplicationId, "", ".goldpack3") \
  DTEXT(IAP_GOLD_PACK3_ANDROID, "IapGoldPack3Android", IapGoldPack3Android, ApplicationId, "", ".goldpack3") \
  DTEXT(IAP_GOLD_PACK4_IOS, "IapGoldPack4Ios", IapGoldPack4Ios, ApplicationId, "", ".goldpack4") \
  DTEXT(IAP_GOLD_PACK4_ANDROID, "IapGoldPack4Android", IapGoldPack4Android, ApplicationId, "", ".goldpack4") \
  DTEXT(IAP_GOLD_PACK5_IOS, "IapGoldPack5Ios", IapGoldPack5Ios, ApplicationId, "", ".goldpack5") \
  DTEXT(IAP_GOLD_PACK5_ANDROID, "IapGoldPack5Android", IapGoldPack5Android, ApplicationId, "", ".goldpack5") \
  DTEXT(IAP_GOLD_PACK6_IOS, "IapGoldPack6Ios", IapGoldPack6Ios, ApplicationId, "", ".goldpack6") \
  DTEXT(IAP_GOLD_PACK6_ANDROID, "IapGoldPack6Android", IapGoldPack6Android, ApplicationId, "", ".goldpack6") \
  DTEXT(IAP_BEGINNERS_PACK_IOS, "IapBeginnersPackIos", IapBeginnersPackIos, ApplicationId, "", ".beginnerspack") \
  DTEXT(IAP_BEGINNERS_PACK_ANDROID, "IapBeginnersPackAndroid", IapBeginnersPackAndroid, ApplicationId, "", ".beginnerspack") \
  DTEXT(IAP_GLINTS_SPECIAL_PACK_IOS, "IapGlintsSpecialPackIos", IapGlintsSpecialPackIos, ApplicationId, "", ".glintsspecialpack") \
  DTEXT(IAP_GLINTS_SPECIAL_PACK_ANDROID, "IapGlintsSpecialPackAndroid", IapGlintsSpecialPackAndroid, ApplicationId, "", ".glintsspecialpack") \
  DTEXT(IAP_TOBBS_FAVORITE_PACK_IOS, "IapTobbsFavoritePackIos", IapTobbsFavoritePackIos, ApplicationId, "", ".tobbsfavoritepack") \
  DTEXT(IAP_TOBBS_FAVORITE_PACK_ANDROID, "IapTobbsFavoritePackAndroid", IapTobbsFavoritePackAndroid, ApplicationId, "", ".tobbsfavoritepack") \
  DTEXT(IAP_WENDRELS_CHOICE_PACK_IOS, "IapWendrelsChoicePackIos", IapWendrelsChoicePackIos, ApplicationId, "", ".wendrelschoicepack") \
  DTEXT(IAP_WENDRELS_CHOICE_PACK_ANDROID, "IapWendrelsChoicePackAndroid", IapWendrelsChoicePackAndroid, ApplicationId, "", ".wendrelschoicepack") \
  DTEXT(IAP_PRONGS_PREFERENCE_PACK_IOS, "IapProngsPreferencePackIos", IapProngsPreferencePackIos, ApplicationId, "", ".prongspreferencepack") \
  DTEXT(IAP_PRONGS_PREFERENCE_PACK_ANDROID, "IapProngsPreferencePackAndroid", IapProngsPreferencePackAndroid, ApplicationId, "", ".prongspreferencepack") \
  DTEXT(IAP_ORLANTHES_PICK_PACK_IOS, "IapOrlanthesPickPackIos", IapOrlanthesPickPackIos, ApplicationId, "", ".orlanthespickpack") \
  DTEXT(IAP_ORLANTHES_PICK_PACK_ANDROID, "IapOrlanthesPickPackAndroid", IapOrlanthesPickPackAndroid, ApplicationId, "", ".orlanthespickpack") \
  /* packs */ \
  PACK(BEGINNERS_PACK, "BeginnersPack", BeginnersPack, "Beginners Pack", 20, 15, 1, 1, 1, 1, "Beginners_pack") \
  PACK(GLINTS_SPECIAL_PACK, "GlintsSpecialPack", GlintsSpecialPack, "Glint's Special", 50, 30, 1, 1, 1, 1, "GlintsSpecial_pack") \
  PACK(TOBBS_FAVORITE_PACK, "TobbsFavoritePack", TobbsFavorite, "Tobb's Favorite", 100, 90, 3, 3, 3, 3, "TobbsFavorite_pack") \
  PACK(WENDRELS_CHOICE_PACK, "WendrelsChoicePack", WendrelsChoicePack, "Wendrel's Choice", 250, 150, 5, 5, 5, 5, "WendrelsChoice_pack") \
  PACK(PRONGS_PREFERENCE_PACK, "ProngsPreferencePack", ProngsPreferencePack, "Prong's Preference", 500, 240, 8, 8, 8, 8, "ProngsPreference_pack") \
  PACK(ORLANTHES_PICK_PACK, "OrlanthesPickPack", OrlanthesPickPack, "Orlanthe's Pick", 1000, 600, 20, 20, 20, 20, "OrlanthesPick_pack") \
  /* prices, rewards and offers */ \
  INT(MULLIGAN_PACK1_PRICE, "MulliganPack1Price", MulliganPack1Price, 9) \
  INT(MULLIGAN_PACK1_AMOUNT, "MulliganPack1Amount", MulliganPack1Amount, 3) \
  INT(MULLIGAN_PACK2_PRICE, "MulliganPack2Price", MulliganPack2Price, 24) \
  INT(MULLIGAN_PACK2_AMOUNT, "MulliganPack2Amount", MulliganPack2Amount, 9) \
  INT(MULLIGAN_PACK3_PRICE, "MulliganPack3Price", MulliganPack3Price, 44) \
  INT(MULLIGAN_PACK3_AMOUNT, "MulliganPack3Amount", MulliganPack3Amount, 18) \
  INT(STONE_PACK1_PRICE, "StonePack1Price", StonePack1Price, 39) \
  INT(STONE_PACK1_AMOUNT, "StonePack1Amount", StonePack1Amount, 3) \
  INT(STONE_PACK2_PRICE, "StonePack2Price", StonePack2Price, 66) \
  INT(STONE_PACK2_AMOUNT, "StonePack2Amount", StonePack2Amount, 6) \
  INT(STONE_PACK3_PRICE, "StonePack3Price", StonePack3Price, 88) \
  INT(STONE_PACK3_AMOUNT, "StonePack3Amount", StonePack3Amount, 9) \
  INT(WILDCARD_PACK1_PRICE, "WildcardPack1Price", WildcardPack1Price, 29) \
  INT(WILDCARD_PACK1_AMOUNT, "WildcardPack1Amount", WildcardPack1Amount, 3) \
  INT(WILDCARD_PACK2_PRICE, "WildcardPack2Price", WildcardPack2Price, 73) \
  INT(WILDCARD_PACK2_AMOUNT, "WildcardPack2Amount", WildcardPack2Amount, 9) \
  INT(WILDCARD_PACK3_PRICE, "WildcardPack3Price", WildcardPack3Price, 128) \
  INT(WILDCARD_PACK3_AMOUNT, "WildcardPack3Amount", WildcardPack3Amount, 18) \
  INT(ROWBUILDER_PACK1_PRICE, "RowbuilderPack1Price", RowbuilderPack1Price, 19) \
  INT(ROWBUILDER_PACK1_AMOUNT, "RowbuilderPack1Amount", RowbuilderPack1Amount, 3) \
  INT(ROWBUILDER_PACK2_PRICE, "RowbuilderPack2Price", RowbuilderPack2Price, 49) \
  INT(ROWBUILDER_PACK2_AMOUNT, "RowbuilderPack2Amount", RowbuilderPack2Amount, 9) \
  INT(ROWBUILDER_PACK3_PRICE, "RowbuilderPack3Price", RowbuilderPack3Price, 88) \
  INT(ROWBUILDER_PACK3_AMOUNT, "RowbuilderPack3Amount", RowbuilderPack3Amount, 18) \
  INT(TOKEN_PACK1_PRICE, "TokenPack1Price", TokenPack1Price, 10) \
  INT(TOKEN_PACK1_AMOUNT, "TokenPack1Amount", TokenPack1Amount, 10) \
  INT(TOKEN_PACK2_PRICE, "TokenPack2Price", TokenPack2Price, 30) \
  INT(TOKEN_PACK2_AMOUNT, "TokenPack2Amount", TokenPack2Amount, 50) \
  INT(TOKEN_PACK3_PRICE, "TokenPack3Price", TokenPack3Price, 50) \
  INT(TOKEN_PACK3_AMOUNT, "TokenPack3Amount", TokenPack3Amount, 100) \
  INT(TOKEN_RV_AMOUNT, "TokenRVAmount", TokenRVAmount, 5) \
  INT(REVIVE1_PRICE, "Revive1Price", Revive1Price, 10) \
  INT(REVIVE2_PRICE, "Revive2Price", Revive2Price, 20) \
  INT(REVIVE3_PRICE, "Revive3Price", Revive3Price, 30) \
  INT_L(DR_NUM_OF_TOKENS_ON_DAY0, "DRNumOfTokensOnDay0", DailyRewardNumberOfTokensOnDay0, 1) \
  INT_L(DR_NUM_OF_TOKENS_ON_DAY1, "DRNumOfTokensOnDay1", DailyRewardNumberOfTokensOnDay1, 1) \
  INT_L(DR_NUM_OF_TOKENS_ON_DAY2, "DRNumOfTokensOnDay2", DailyRewardNumberOfTokensOnDay2, 2) \
  INT_L(DR_NUM_OF_TOKENS_ON_DAY3, "DRNumOfTokensOnDay3", DailyRewardNumberOfTokensOnDay3, 3) \
  INT_L(DR_NUM_OF_TOKENS_ON_DAY4, "DRNumOfTokensOnDay4", DailyRewardNumberOfTokensOnDay4, 2) \
  INT_L(DR_NUM_OF_TOKENS_ON_DAY5, "DRNumOfTokensOnDay5", DailyRewardNumberOfTokensOnDay5, 2) \
  INT_L(DR_NUM_OF_TOKENS_ON_DAY6, "DRNumOfTokensOnDay6", DailyRewardNumberOfTokensOnDay6, 3) \
  INT_L(DR_NUM_OF_GOLD_ON_DAY0, "DRNumOfGoldOnDay0", DailyRewardNumberOfGoldOnDay0, 0) \
  INT_L(DR_NUM_OF_GOLD_ON_DAY1, "DRNumOfGoldOnDay1", DailyRewardNumberOfGoldOnDay1, 0) \
  INT_L(DR_NUM_OF_GOLD_ON_DAY2, "DRNumOfGoldOnDay2", DailyRewardNumberOfGoldOnDay2, 0) \
  INT_L(DR_NUM_OF_GOLD_ON_DAY3, "DRNumOfGoldOnDay3", DailyRewardNumberOfGoldOnDay3, 0) \
  INT_L(DR_NUM_OF_GOLD_ON_DAY4, "DRNumOfGoldOnDay4", DailyRewardNumberOfGoldOnDay4, 0) \
  INT_L(DR_NUM_OF_GOLD_ON_DAY5, "DRNumOfGoldOnDay5", DailyRewardNumberOfGoldOnDay5, 1) \
  INT_L(DR_NUM_OF_GOLD_ON_DAY6, "DRNumOfGoldOnDay6", DailyRewardNumberOfGoldOnDay6, 0) \
  LONG_I(TIME_BETWEEN_TOKEN_RV, "TimeBetweenTokenRV", RewardedVideoSecondsFromNowToResetConstraintsAfterRewardedVideoIsShown, 600) \
  LONG_I(TIME_BETWEEN_FREE_TOKENS, "TimeBetweenFreeTokens", FreeTokensSecondsFromNowToResetConstraintsAfterTokensAreGranted, 86400) \
  BOOL(REWARDED_VIDEO_OFFER_ON, "RewardedVideoOfferOn", RewardedVideoOfferOn, true) \
  BOOL(FREE_TOKENS_OFFER_ON, "FreeTokensOfferOn", FreeTokensOfferOn, true) \
  LONG(REWARDED_VIDEO_EVENT_FIRED_TIMEOUT_IN_SECONDS, "RewardedVideoEventFiredTimeoutInSeconds", RewardedVideoEventFiredTimeoutInSeconds, 1) \
  FLOAT(REWARD_VIDEO_LOAD_TIMEOUT_IN_SECONDS, "RewardVideoLoadTimeoutInSeconds", RewardVideoLoadTimeoutInSeconds, 7.0f) \
  DTEXT(GLOMP_GEAR_URL, "GlompGearUrl", GlompGearUrl, MerchandiseUrl, "", "") \
  BOOL(ENABLE_GLOMP_REZOOT_BANNER, "enableGlompRezootBanner", EnableCrossSellGlompRezootBanner, true) \
  BOOL(ENABLE_GLOMP_GEAR_BANNER, "enableGlompGearBanner", EnableGlompGearBanner, true) \
  LONG(MAX_GLOMP_GEAR_CACHE_FILES, "MaxGlompGearCacheFiles", MaxGlompGearCacheFiles, 20) \
  BUILT(STORE_ITEMS, "StoreItems", StoreItems, StoreItems) \
  DTEXT(IOS_GLOMP_REZOOT_URL, "IosGlompRezootUrl", IosGlompRezootUrl, SiblingGameIosUrl, "", "") \
  DTEXT(ANDROID_GLOMP_REZOOT_URL, "AndroidGlompRezootUrl", AndroidGlompRezootUrl, SiblingGameAndroidUrl, "", "") \
  /* consent, support and the Puzzle unlock */ \
  BOOL(PROMT_PRE_TRACKIN_ATT_POPUP_ENABLED, "PromtPreTrackinAttPopupEnabled", PromtPreTrackingAttPopupEnabled, false) \
  BOOL(PROMT_ACCEPT_PRIVACY_POLICY_ENABLED, "PromtAcceptPrivacyPolicyEnabled", PromtAcceptPrivacyPolicyEnabled, true) \
  BOOL(SHORT_ACCEPTANCE_TERMS_ON, "ShortAcceptanceTermsOn", ShortAcceptanceTermsOn, true) \
  TEXT(SHORT_PRIVACY_TITLE_TEXT, "ShortPrivacyTitleText", ShortPrivacyTitleText, "First Things First!") \
  DTEXT(SHORT_PRIVACY_CONTENT_TEXT, "ShortPrivacyContentText", ShortPrivacyContentText, PrivacyPolicyUrl, GLOMP_RC_SHORT_PRIVACY_BEFORE_LINK, GLOMP_RC_SHORT_PRIVACY_AFTER_LINK) \
  TEXT(ACCEPTANCE_TERMS_TEXT_IOS, "AcceptanceTermsTextIos", AcceptanceTermsTextIos, GLOMP_RC_ACCEPTANCE_TERMS) \
  TEXT(ACCEPTANCE_TERMS_TEXT_ANDROID, "AcceptanceTermsTextAndroid", AcceptanceTermsTextAndroid, GLOMP_RC_ACCEPTANCE_TERMS) \
  TEXT(SMALL_PRINT_TEXT_IOS, "SmallPrintTextIos", SmallPrintTextIos, GLOMP_RC_SMALL_PRINT) \
  TEXT(SMALL_PRINT_TEXT_ANDROID, "SmallPrintTextAndroid", SmallPrintTextAndroid, GLOMP_RC_SMALL_PRINT) \
  TEXT(IF_YOU_DO_NOT_AGREE_TEXT_IOS, "IfYouDoNotAgreeTextIos", IfYouDoNotAgreeTextIos, GLOMP_RC_IF_YOU_DO_NOT_AGREE) \
  TEXT(IF_YOU_DO_NOT_AGREE_TEXT_ANDROID, "IfYouDoNotAgreeTextAndroid", IfYouDoNotAgreeTextAndroid, GLOMP_RC_IF_YOU_DO_NOT_AGREE) \
  TEXT(IOS_EULA_URL, "IosEulaUrl", IosEulaUrl, "") \
  TEXT(ANDROID_EULA_URL, "AndroidEulaUrl", AndroidEulaUrl, "") \
  DTEXT(IOS_PRIVACY_POLICY_URL, "IosPrivacyPolicyUrl", IosPrivacyPolicyUrl, PrivacyPolicyUrl, "", "") \
  DTEXT(ANDROID_PRIVACY_POLICY_URL, "AndroidPrivacyPolicyUrl", AndroidPrivacyPolicyUrl, PrivacyPolicyUrl, "", "") \
  DTEXT(EMAIL_CONTACT_IOS, "emailContactIos", EmailContactIOS, SupportEmail, "", "") \
  DTEXT(EMAIL_CONTACT_ANDROID, "emailContactAndroid", EmailContactAndroid, SupportEmail, "", "") \
  DTEXT(REPORT_BUG_URL, "ReportBugURL", ReportBugURL, FeedbackFormUrl, "", GLOMP_RC_FEEDBACK_FORM_QUERY) \
  DTEXT(FEATURE_REQUEST_URL, "FeatureRequestURL", FeatureRequestURL, FeedbackFormUrl, "", GLOMP_RC_FEEDBACK_FORM_QUERY) \
  DTEXT(SEND_GENERAL_INPUT_URL, "SendGeneralInputURL", SendGeneralInputURL, FeedbackFormUrl, "", GLOMP_RC_FEEDBACK_FORM_QUERY) \
  BOOL(PUZZLE_MODE_ENABLED, "PuzzleModeEnabled", PuzzleModeEnabled, false) \
  BOOL(UNLOCK_PUZZL_SOCIAL_URL_ENABLED, "UnlockPuzzlSocialUrlEnabled", UnlockPuzzleModeSocialMediaUrlEnabled, true) \
  DTEXT(PUZZLE_UNLOCK_KEY, "PuzzleUnlockKey", PuzzleUnlockKey, PuzzleUnlockKey, "", "") \
  DTEXT(UNLOCK_PUZZL_FBURL, "UnlockPuzzlFBURL", UnlockPuzzlFbURL, FacebookUrl, "", "") \
  DTEXT(FACEBOOK_URL, "FacebookUrl", FacebookUrl, FacebookUrl, "", "") \
  DTEXT(TWITTER_URL, "TwitterUrl", TwitterUrl, TwitterUrl, "", "") \
  DTEXT(UNLOCK_PUZZLE_TWITTER_URL, "UnlockPuzzleTwitterURL", UnlockPuzzleTwitterURL, TwitterUrl, "", "") \
  TEXT(UNLOCK_PUZZLE_TITLE_TEXT, "UnlockPuzzleTitleText", UnlockPuzzleTitleText, "The key to PUZZLE is in these links") \
  TEXT(UNLOCK_PUZZLE_TWITTER_BTN_TXT, "UnlockPuzzleTwitterBtnTxt", UnlockPuzzleTwitterBtnTxt, "Unlock Puzzle") \
  TEXT(UNLOCK_PUZZLE_FB_BTN_TXT, "UnlockPuzzleFbBtnTxt", UnlockPuzzleFbBtnTxt, "Unlock Puzzle") \
  TEXT(PUZZLE_NOT_AVAILABLE_TITLE_TXT, "PuzzleNotAvailableTitleTxt", PuzzleNotAvailableTitleTxt, "Follow us on Facebook & Twitter and be the first to know when Puzzle is Available.") \
  TEXT(PUZZLE_NOT_AVAILABLE_FB_BTN_TXT, "PuzzleNotAvailableFbBtnTxt", PuzzleNotAvailableFbBtnTxt, "Follow Glomp") \
  TEXT(PUZZLE_NOT_AVAILABLE_TWITTER_BTN_TXT, "PuzzleNotAvailableTwitterBtnTxt", PuzzleNotAvailableTwitterBtnTxt, "Follow @Glomp") \
  INT_L(NUM_OF_TOKENS_TO_GIVE_WHEN_PASS_PUZZLE, "NumOfTokensToGiveWhenPassPuzzle", NumberOfGamesToGiveWhenPassPuzzle, 5)
// clang-format on
