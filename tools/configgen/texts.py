"""The sample localisation document, data/texts/LocalizationConfig.json: the client's own texts
(BASE, translated into every language) and a text for every key that the sample configuration makes
the client look up (derived from the tables' rows by the rules in DERIVED).

The derived texts are written in English into every language column, unless TRANSLATED gives the
key's texts; the keys built from ids and numbers (built_keys) get texts in every language, made
from the words and patterns of words.py. A key that a rule derives but this module has no text for fails the run, so that the
sample never makes the client show "<KEY>".
"""

from common import ENUMS
import screens
import words

# The thirteen language columns, in the document's order.
LANGUAGES = ["english", "vietnamese", "french", "portuguese", "spanish", "thai", "german", "japanese",
             "chineseSimplified", "chineseTraditional", "korean", "indonesian", "russian"]

# The client's own texts: key, then one text per language in LANGUAGES order.
BASE = [
    ("STRING_OK",
     ["OK", "OK", "OK", "OK",
      "Aceptar", "ตกลง", "OK", "OK",
      "确定", "確定", "확인", "OK",
      "ОК"]),
    ("STRING_CANCEL",
     ["Cancel", "Hủy", "Annuler", "Cancelar",
      "Cancelar", "ยกเลิก", "Abbrechen", "キャンセル",
      "取消", "取消", "취소", "Batal",
      "Отмена"]),
    ("STRING_RETRY",
     ["Retry", "Thử lại", "Réessayer", "Tentar novamente",
      "Reintentar", "ลองใหม่", "Erneut versuchen", "再試行",
      "重试", "重試", "다시 시도", "Coba lagi",
      "Повторить"]),
    ("STRING_ALERT",
     ["Alert", "Cảnh báo", "Alerte", "Alerta",
      "Alerta", "แจ้งเตือน", "Warnung", "警告",
      "警告", "警告", "알림", "Peringatan",
      "Внимание"]),
    ("STRING_NOTICE",
     ["Notice", "Thông báo", "Avis", "Aviso",
      "Aviso", "ประกาศ", "Hinweis", "お知らせ",
      "提示", "提示", "안내", "Pemberitahuan",
      "Уведомление"]),
    ("STRING_CONFIRMATION",
     ["Confirm", "Xác nhận", "Confirmer", "Confirmar",
      "Confirmar", "ยืนยัน", "Bestätigen", "確認",
      "确认", "確認", "확인", "Konfirmasi",
      "Подтвердить"]),
    ("STRING_COLLECT",
     ["Collect", "Nhận", "Récupérer", "Coletar",
      "Recoger", "รับ", "Einsammeln", "受け取る",
      "领取", "領取", "받기", "Ambil",
      "Забрать"]),
    ("STRING_CLAIMED",
     ["Claimed", "Đã nhận", "Récupéré", "Coletado",
      "Recogido", "รับแล้ว", "Abgeholt", "受け取り済み",
      "已领取", "已領取", "수령 완료", "Sudah diambil",
      "Получено"]),
    ("STRING_PROGRESSING",
     ["In progress", "Đang tiến hành", "En cours", "Em andamento",
      "En curso", "กำลังดำเนินการ", "Läuft", "進行中",
      "进行中", "進行中", "진행 중", "Sedang berjalan",
      "В процессе"]),
    ("STRING_COMING_SOON",
     ["Coming soon", "Sắp ra mắt", "Bientôt disponible", "Em breve",
      "Próximamente", "เร็ว ๆ นี้", "Demnächst", "近日公開",
      "敬请期待", "敬請期待", "곧 출시", "Segera hadir",
      "Скоро"]),
    ("STRING_NETWORK_ERROR",
     ["Network error. Please check your connection and try again.", "Network error. Please check your connection and try again.", "Network error. Please check your connection and try again.", "Network error. Please check your connection and try again.",
      "Network error. Please check your connection and try again.", "Network error. Please check your connection and try again.", "Network error. Please check your connection and try again.", "Network error. Please check your connection and try again.",
      "Network error. Please check your connection and try again.", "Network error. Please check your connection and try again.", "Network error. Please check your connection and try again.", "Network error. Please check your connection and try again.",
      "Network error. Please check your connection and try again."]),
    ("STRING_ERROR_UNEXPECTED",
     ["Something went wrong. Please try again.", "Something went wrong. Please try again.", "Something went wrong. Please try again.", "Something went wrong. Please try again.",
      "Something went wrong. Please try again.", "Something went wrong. Please try again.", "Something went wrong. Please try again.", "Something went wrong. Please try again.",
      "Something went wrong. Please try again.", "Something went wrong. Please try again.", "Something went wrong. Please try again.", "Something went wrong. Please try again.",
      "Something went wrong. Please try again."]),
    ("POPUP_NOT_ENOUGH_CURRENCY",
     ["You do not have enough gems. Visit the shop to get more?", "You do not have enough gems. Visit the shop to get more?", "You do not have enough gems. Visit the shop to get more?", "You do not have enough gems. Visit the shop to get more?",
      "You do not have enough gems. Visit the shop to get more?", "You do not have enough gems. Visit the shop to get more?", "You do not have enough gems. Visit the shop to get more?", "You do not have enough gems. Visit the shop to get more?",
      "You do not have enough gems. Visit the shop to get more?", "You do not have enough gems. Visit the shop to get more?", "You do not have enough gems. Visit the shop to get more?", "You do not have enough gems. Visit the shop to get more?",
      "You do not have enough gems. Visit the shop to get more?"]),
    ("STRING_REQUIRE_UNLOCK_GODSPEED",
     ["Fast rewards unlock at stage {0}.", "Fast rewards unlock at stage {0}.", "Fast rewards unlock at stage {0}.", "Fast rewards unlock at stage {0}.",
      "Fast rewards unlock at stage {0}.", "Fast rewards unlock at stage {0}.", "Fast rewards unlock at stage {0}.", "Fast rewards unlock at stage {0}.",
      "Fast rewards unlock at stage {0}.", "Fast rewards unlock at stage {0}.", "Fast rewards unlock at stage {0}.", "Fast rewards unlock at stage {0}.",
      "Fast rewards unlock at stage {0}."]),
    ("STRING_REQUIRE_UNLOCK_CAMP",
     ["The camp unlocks at stage {0}.", "The camp unlocks at stage {0}.", "The camp unlocks at stage {0}.", "The camp unlocks at stage {0}.",
      "The camp unlocks at stage {0}.", "The camp unlocks at stage {0}.", "The camp unlocks at stage {0}.", "The camp unlocks at stage {0}.",
      "The camp unlocks at stage {0}.", "The camp unlocks at stage {0}.", "The camp unlocks at stage {0}.", "The camp unlocks at stage {0}.",
      "The camp unlocks at stage {0}."]),
    ("STRING_REQUIRE_UNLOCK_MODE",
     ["Battle modes unlock at stage {0}.", "Battle modes unlock at stage {0}.", "Battle modes unlock at stage {0}.", "Battle modes unlock at stage {0}.",
      "Battle modes unlock at stage {0}.", "Battle modes unlock at stage {0}.", "Battle modes unlock at stage {0}.", "Battle modes unlock at stage {0}.",
      "Battle modes unlock at stage {0}.", "Battle modes unlock at stage {0}.", "Battle modes unlock at stage {0}.", "Battle modes unlock at stage {0}.",
      "Battle modes unlock at stage {0}."]),
    ("STRING_LV",
     ["Lv.", "Lv.", "Lv.", "Lv.",
      "Lv.", "Lv.", "Lv.", "Lv.",
      "Lv.", "Lv.", "Lv.", "Lv.",
      "Lv."]),
    ("STRING_AREA",
     ["Area", "Area", "Area", "Area",
      "Area", "Area", "Area", "Area",
      "Area", "Area", "Area", "Area",
      "Area"]),
    ("STRING_RATE",
     ["{0}/min", "{0}/min", "{0}/min", "{0}/min",
      "{0}/min", "{0}/min", "{0}/min", "{0}/min",
      "{0}/min", "{0}/min", "{0}/min", "{0}/min",
      "{0}/min"]),
    ("POPUP_EXIT",
     ["Do you want to quit the game?", "Do you want to quit the game?", "Do you want to quit the game?", "Do you want to quit the game?",
      "Do you want to quit the game?", "Do you want to quit the game?", "Do you want to quit the game?", "Do you want to quit the game?",
      "Do you want to quit the game?", "Do you want to quit the game?", "Do you want to quit the game?", "Do you want to quit the game?",
      "Do you want to quit the game?"]),
    ("STRING_CONTENT_INFO_BATTLE_PASS",
     ["Earn battle pass points to unlock rewards. The premium pass adds a second row of rewards.", "Earn battle pass points to unlock rewards. The premium pass adds a second row of rewards.", "Earn battle pass points to unlock rewards. The premium pass adds a second row of rewards.", "Earn battle pass points to unlock rewards. The premium pass adds a second row of rewards.",
      "Earn battle pass points to unlock rewards. The premium pass adds a second row of rewards.", "Earn battle pass points to unlock rewards. The premium pass adds a second row of rewards.", "Earn battle pass points to unlock rewards. The premium pass adds a second row of rewards.", "Earn battle pass points to unlock rewards. The premium pass adds a second row of rewards.",
      "Earn battle pass points to unlock rewards. The premium pass adds a second row of rewards.", "Earn battle pass points to unlock rewards. The premium pass adds a second row of rewards.", "Earn battle pass points to unlock rewards. The premium pass adds a second row of rewards.", "Earn battle pass points to unlock rewards. The premium pass adds a second row of rewards.",
      "Earn battle pass points to unlock rewards. The premium pass adds a second row of rewards."]),
    ("STRING_CONTENT_INFO_SHOP_SHINY_ORB",
     ["Spend shiny orbs on heroes and rare goods.", "Spend shiny orbs on heroes and rare goods.", "Spend shiny orbs on heroes and rare goods.", "Spend shiny orbs on heroes and rare goods.",
      "Spend shiny orbs on heroes and rare goods.", "Spend shiny orbs on heroes and rare goods.", "Spend shiny orbs on heroes and rare goods.", "Spend shiny orbs on heroes and rare goods.",
      "Spend shiny orbs on heroes and rare goods.", "Spend shiny orbs on heroes and rare goods.", "Spend shiny orbs on heroes and rare goods.", "Spend shiny orbs on heroes and rare goods.",
      "Spend shiny orbs on heroes and rare goods."]),
    ("STRING_CONTENT_INFO_SHOP_DAILY_DEAL",
     ["Daily deals refresh every day.", "Daily deals refresh every day.", "Daily deals refresh every day.", "Daily deals refresh every day.",
      "Daily deals refresh every day.", "Daily deals refresh every day.", "Daily deals refresh every day.", "Daily deals refresh every day.",
      "Daily deals refresh every day.", "Daily deals refresh every day.", "Daily deals refresh every day.", "Daily deals refresh every day.",
      "Daily deals refresh every day."]),
    ("STRING_CONTENT_INFO_SHOP_WEEKLY_DEAL",
     ["Weekly deals refresh every week.", "Weekly deals refresh every week.", "Weekly deals refresh every week.", "Weekly deals refresh every week.",
      "Weekly deals refresh every week.", "Weekly deals refresh every week.", "Weekly deals refresh every week.", "Weekly deals refresh every week.",
      "Weekly deals refresh every week.", "Weekly deals refresh every week.", "Weekly deals refresh every week.", "Weekly deals refresh every week.",
      "Weekly deals refresh every week."]),
    ("STRING_CONTENT_INFO_SHOP_MONTHLY_DEAL",
     ["Monthly deals refresh every month.", "Monthly deals refresh every month.", "Monthly deals refresh every month.", "Monthly deals refresh every month.",
      "Monthly deals refresh every month.", "Monthly deals refresh every month.", "Monthly deals refresh every month.", "Monthly deals refresh every month.",
      "Monthly deals refresh every month.", "Monthly deals refresh every month.", "Monthly deals refresh every month.", "Monthly deals refresh every month.",
      "Monthly deals refresh every month."]),
    ("POPUP_ALL_INFO",
     ["The general tower is open to heroes of every race.", "The general tower is open to heroes of every race.", "The general tower is open to heroes of every race.", "The general tower is open to heroes of every race.",
      "The general tower is open to heroes of every race.", "The general tower is open to heroes of every race.", "The general tower is open to heroes of every race.", "The general tower is open to heroes of every race.",
      "The general tower is open to heroes of every race.", "The general tower is open to heroes of every race.", "The general tower is open to heroes of every race.", "The general tower is open to heroes of every race.",
      "The general tower is open to heroes of every race."]),
    ("POPUP_HUMAN_INFO",
     ["Only Human heroes may enter the Human tower.", "Only Human heroes may enter the Human tower.", "Only Human heroes may enter the Human tower.", "Only Human heroes may enter the Human tower.",
      "Only Human heroes may enter the Human tower.", "Only Human heroes may enter the Human tower.", "Only Human heroes may enter the Human tower.", "Only Human heroes may enter the Human tower.",
      "Only Human heroes may enter the Human tower.", "Only Human heroes may enter the Human tower.", "Only Human heroes may enter the Human tower.", "Only Human heroes may enter the Human tower.",
      "Only Human heroes may enter the Human tower."]),
    ("POPUP_BEAST_INFO",
     ["Only Beast heroes may enter the Beast tower.", "Only Beast heroes may enter the Beast tower.", "Only Beast heroes may enter the Beast tower.", "Only Beast heroes may enter the Beast tower.",
      "Only Beast heroes may enter the Beast tower.", "Only Beast heroes may enter the Beast tower.", "Only Beast heroes may enter the Beast tower.", "Only Beast heroes may enter the Beast tower.",
      "Only Beast heroes may enter the Beast tower.", "Only Beast heroes may enter the Beast tower.", "Only Beast heroes may enter the Beast tower.", "Only Beast heroes may enter the Beast tower.",
      "Only Beast heroes may enter the Beast tower."]),
    ("POPUP_MACHINE_INFO",
     ["Only Machine heroes may enter the Machine tower.", "Only Machine heroes may enter the Machine tower.", "Only Machine heroes may enter the Machine tower.", "Only Machine heroes may enter the Machine tower.",
      "Only Machine heroes may enter the Machine tower.", "Only Machine heroes may enter the Machine tower.", "Only Machine heroes may enter the Machine tower.", "Only Machine heroes may enter the Machine tower.",
      "Only Machine heroes may enter the Machine tower.", "Only Machine heroes may enter the Machine tower.", "Only Machine heroes may enter the Machine tower.", "Only Machine heroes may enter the Machine tower.",
      "Only Machine heroes may enter the Machine tower."]),
    ("STRING_ATK",
     ["ATK", "ATK", "ATK", "ATK",
      "ATK", "ATK", "ATK", "ATK",
      "ATK", "ATK", "ATK", "ATK",
      "ATK"]),
    ("STRING_DEF",
     ["DEF", "DEF", "DEF", "DEF",
      "DEF", "DEF", "DEF", "DEF",
      "DEF", "DEF", "DEF", "DEF",
      "DEF"]),
    ("STRING_CRIT",
     ["CRIT", "CRIT", "CRIT", "CRIT",
      "CRIT", "CRIT", "CRIT", "CRIT",
      "CRIT", "CRIT", "CRIT", "CRIT",
      "CRIT"]),
    ("STRING_CRIT_DAMAGE",
     ["CRIT DMG", "CRIT DMG", "CRIT DMG", "CRIT DMG",
      "CRIT DMG", "CRIT DMG", "CRIT DMG", "CRIT DMG",
      "CRIT DMG", "CRIT DMG", "CRIT DMG", "CRIT DMG",
      "CRIT DMG"]),
    ("STRING_HP",
     ["HP", "HP", "HP", "HP",
      "HP", "HP", "HP", "HP",
      "HP", "HP", "HP", "HP",
      "HP"]),
    ("STRING_ERR_YOU_HAS_BEEN_SIGNED_OUT",
     ["You have been signed out. Please log in again.", "You have been signed out. Please log in again.", "You have been signed out. Please log in again.", "You have been signed out. Please log in again.",
      "You have been signed out. Please log in again.", "You have been signed out. Please log in again.", "You have been signed out. Please log in again.", "You have been signed out. Please log in again.",
      "You have been signed out. Please log in again.", "You have been signed out. Please log in again.", "You have been signed out. Please log in again.", "You have been signed out. Please log in again.",
      "You have been signed out. Please log in again."]),
    ("STRING_ERR_YOU_HAVE_LOGGED_IN_ANOTHER_DEVICE",
     ["Your account has logged in on another device.", "Your account has logged in on another device.", "Your account has logged in on another device.", "Your account has logged in on another device.",
      "Your account has logged in on another device.", "Your account has logged in on another device.", "Your account has logged in on another device.", "Your account has logged in on another device.",
      "Your account has logged in on another device.", "Your account has logged in on another device.", "Your account has logged in on another device.", "Your account has logged in on another device.",
      "Your account has logged in on another device."]),
    ("STRING_FORCE_LOG_OUT_TITLE",
     ["Logged out", "Logged out", "Logged out", "Logged out",
      "Logged out", "Logged out", "Logged out", "Logged out",
      "Logged out", "Logged out", "Logged out", "Logged out",
      "Logged out"]),
    ("STRING_FORCE_LOG_OUT_DESCRIPTION",
     ["You have been logged out. Please log in again.", "You have been logged out. Please log in again.", "You have been logged out. Please log in again.", "You have been logged out. Please log in again.",
      "You have been logged out. Please log in again.", "You have been logged out. Please log in again.", "You have been logged out. Please log in again.", "You have been logged out. Please log in again.",
      "You have been logged out. Please log in again.", "You have been logged out. Please log in again.", "You have been logged out. Please log in again.", "You have been logged out. Please log in again.",
      "You have been logged out. Please log in again."]),
    ("STRING_ERR_INVALID_RECEIPT",
     ["The purchase receipt is not valid.", "The purchase receipt is not valid.", "The purchase receipt is not valid.", "The purchase receipt is not valid.",
      "The purchase receipt is not valid.", "The purchase receipt is not valid.", "The purchase receipt is not valid.", "The purchase receipt is not valid.",
      "The purchase receipt is not valid.", "The purchase receipt is not valid.", "The purchase receipt is not valid.", "The purchase receipt is not valid.",
      "The purchase receipt is not valid."]),
    ("STRING_ERR_RECEIPT_ALREADY_USED",
     ["This purchase has already been used.", "This purchase has already been used.", "This purchase has already been used.", "This purchase has already been used.",
      "This purchase has already been used.", "This purchase has already been used.", "This purchase has already been used.", "This purchase has already been used.",
      "This purchase has already been used.", "This purchase has already been used.", "This purchase has already been used.", "This purchase has already been used.",
      "This purchase has already been used."]),
    ("STRING_ERR_RECEIPT_CANCELLED",
     ["This purchase was cancelled.", "This purchase was cancelled.", "This purchase was cancelled.", "This purchase was cancelled.",
      "This purchase was cancelled.", "This purchase was cancelled.", "This purchase was cancelled.", "This purchase was cancelled.",
      "This purchase was cancelled.", "This purchase was cancelled.", "This purchase was cancelled.", "This purchase was cancelled.",
      "This purchase was cancelled."]),
    ("STRING_ERR_MISSING_TITLE_GOOGLE_PROPERTIES",
     ["The store is not set up for this game.", "The store is not set up for this game.", "The store is not set up for this game.", "The store is not set up for this game.",
      "The store is not set up for this game.", "The store is not set up for this game.", "The store is not set up for this game.", "The store is not set up for this game.",
      "The store is not set up for this game.", "The store is not set up for this game.", "The store is not set up for this game.", "The store is not set up for this game.",
      "The store is not set up for this game."]),
    ("STRING_ERR_INVALID_BUNDLE_ID",
     ["The purchase belongs to another app.", "The purchase belongs to another app.", "The purchase belongs to another app.", "The purchase belongs to another app.",
      "The purchase belongs to another app.", "The purchase belongs to another app.", "The purchase belongs to another app.", "The purchase belongs to another app.",
      "The purchase belongs to another app.", "The purchase belongs to another app.", "The purchase belongs to another app.", "The purchase belongs to another app.",
      "The purchase belongs to another app."]),
    ("STRING_ERR_NO_MATCHING_CATALOG_ITEM_FOR_RECEIPT",
     ["No store item matches this purchase.", "No store item matches this purchase.", "No store item matches this purchase.", "No store item matches this purchase.",
      "No store item matches this purchase.", "No store item matches this purchase.", "No store item matches this purchase.", "No store item matches this purchase.",
      "No store item matches this purchase.", "No store item matches this purchase.", "No store item matches this purchase.", "No store item matches this purchase.",
      "No store item matches this purchase."]),
    ("STRING_ERR_NO_REAL_MONEY_PRICE_FOR_CATALOG_ITEM",
     ["This store item has no price.", "This store item has no price.", "This store item has no price.", "This store item has no price.",
      "This store item has no price.", "This store item has no price.", "This store item has no price.", "This store item has no price.",
      "This store item has no price.", "This store item has no price.", "This store item has no price.", "This store item has no price.",
      "This store item has no price."]),
    ("STRING_ERR_GOOGLE_SERVICE_ACCOUNT_INVALID",
     ["The store service could not verify the purchase.", "The store service could not verify the purchase.", "The store service could not verify the purchase.", "The store service could not verify the purchase.",
      "The store service could not verify the purchase.", "The store service could not verify the purchase.", "The store service could not verify the purchase.", "The store service could not verify the purchase.",
      "The store service could not verify the purchase.", "The store service could not verify the purchase.", "The store service could not verify the purchase.", "The store service could not verify the purchase.",
      "The store service could not verify the purchase."]),
    ("STRING_ERR_INVALID_PRODUCT_FOR_SUBSCRIPTION",
     ["This product is not a subscription.", "This product is not a subscription.", "This product is not a subscription.", "This product is not a subscription.",
      "This product is not a subscription.", "This product is not a subscription.", "This product is not a subscription.", "This product is not a subscription.",
      "This product is not a subscription.", "This product is not a subscription.", "This product is not a subscription.", "This product is not a subscription.",
      "This product is not a subscription."]),
    ("STRING_ERR_SUBSCRIPTION_ALREADY_TAKEN",
     ["This subscription is already active.", "This subscription is already active.", "This subscription is already active.", "This subscription is already active.",
      "This subscription is already active.", "This subscription is already active.", "This subscription is already active.", "This subscription is already active.",
      "This subscription is already active.", "This subscription is already active.", "This subscription is already active.", "This subscription is already active.",
      "This subscription is already active."]),
    ("STRING_MAINTAIN_TITLE",
     ["Maintenance", "Maintenance", "Maintenance", "Maintenance",
      "Maintenance", "Maintenance", "Maintenance", "Maintenance",
      "Maintenance", "Maintenance", "Maintenance", "Maintenance",
      "Maintenance"]),
    ("STRING_MAINTAIN_DESCRIPTION",
     ["The server is under maintenance. Please come back later.", "The server is under maintenance. Please come back later.", "The server is under maintenance. Please come back later.", "The server is under maintenance. Please come back later.",
      "The server is under maintenance. Please come back later.", "The server is under maintenance. Please come back later.", "The server is under maintenance. Please come back later.", "The server is under maintenance. Please come back later.",
      "The server is under maintenance. Please come back later.", "The server is under maintenance. Please come back later.", "The server is under maintenance. Please come back later.", "The server is under maintenance. Please come back later.",
      "The server is under maintenance. Please come back later."]),
    ("STRING_FORCE_UPDATE_TITLE",
     ["Update", "Update", "Update", "Update",
      "Update", "Update", "Update", "Update",
      "Update", "Update", "Update", "Update",
      "Update"]),
    ("STRING_FORCE_UPDATE_DESCRIPTION",
     ["A new version is available. Please update the game.", "A new version is available. Please update the game.", "A new version is available. Please update the game.", "A new version is available. Please update the game.",
      "A new version is available. Please update the game.", "A new version is available. Please update the game.", "A new version is available. Please update the game.", "A new version is available. Please update the game.",
      "A new version is available. Please update the game.", "A new version is available. Please update the game.", "A new version is available. Please update the game.", "A new version is available. Please update the game.",
      "A new version is available. Please update the game."]),
    ("STRING_POPUP_DISCONNECT",
     ["You have been disconnected from the game. Please log in again.", "You have been disconnected from the game. Please log in again.", "You have been disconnected from the game. Please log in again.", "You have been disconnected from the game. Please log in again.",
      "You have been disconnected from the game. Please log in again.", "You have been disconnected from the game. Please log in again.", "You have been disconnected from the game. Please log in again.", "You have been disconnected from the game. Please log in again.",
      "You have been disconnected from the game. Please log in again.", "You have been disconnected from the game. Please log in again.", "You have been disconnected from the game. Please log in again.", "You have been disconnected from the game. Please log in again.",
      "You have been disconnected from the game. Please log in again."]),
    ("SYSTEM_LANGUAGE_ENGLISH",
     ["English", "English", "English", "English",
      "English", "English", "English", "English",
      "English", "English", "English", "English",
      "English"]),
    ("SYSTEM_LANGUAGE_VIETNAMESE",
     ["Tiếng Việt", "Tiếng Việt", "Tiếng Việt", "Tiếng Việt",
      "Tiếng Việt", "Tiếng Việt", "Tiếng Việt", "Tiếng Việt",
      "Tiếng Việt", "Tiếng Việt", "Tiếng Việt", "Tiếng Việt",
      "Tiếng Việt"]),
    ("SYSTEM_LANGUAGE_FRENCH",
     ["Français", "Français", "Français", "Français",
      "Français", "Français", "Français", "Français",
      "Français", "Français", "Français", "Français",
      "Français"]),
    ("SYSTEM_LANGUAGE_PORTUGUESE",
     ["Português", "Português", "Português", "Português",
      "Português", "Português", "Português", "Português",
      "Português", "Português", "Português", "Português",
      "Português"]),
    ("SYSTEM_LANGUAGE_SPANISH",
     ["Español", "Español", "Español", "Español",
      "Español", "Español", "Español", "Español",
      "Español", "Español", "Español", "Español",
      "Español"]),
    ("SYSTEM_LANGUAGE_THAI",
     ["ไทย", "ไทย", "ไทย", "ไทย",
      "ไทย", "ไทย", "ไทย", "ไทย",
      "ไทย", "ไทย", "ไทย", "ไทย",
      "ไทย"]),
    ("SYSTEM_LANGUAGE_GERMAN",
     ["Deutsch", "Deutsch", "Deutsch", "Deutsch",
      "Deutsch", "Deutsch", "Deutsch", "Deutsch",
      "Deutsch", "Deutsch", "Deutsch", "Deutsch",
      "Deutsch"]),
    ("SYSTEM_LANGUAGE_JAPANESE",
     ["日本語", "日本語", "日本語", "日本語",
      "日本語", "日本語", "日本語", "日本語",
      "日本語", "日本語", "日本語", "日本語",
      "日本語"]),
    ("SYSTEM_LANGUAGE_CHINESESIMPLIFIED",
     ["简体中文", "简体中文", "简体中文", "简体中文",
      "简体中文", "简体中文", "简体中文", "简体中文",
      "简体中文", "简体中文", "简体中文", "简体中文",
      "简体中文"]),
    ("SYSTEM_LANGUAGE_CHINESETRADITIONAL",
     ["繁體中文", "繁體中文", "繁體中文", "繁體中文",
      "繁體中文", "繁體中文", "繁體中文", "繁體中文",
      "繁體中文", "繁體中文", "繁體中文", "繁體中文",
      "繁體中文"]),
    ("SYSTEM_LANGUAGE_KOREAN",
     ["한국어", "한국어", "한국어", "한국어",
      "한국어", "한국어", "한국어", "한국어",
      "한국어", "한국어", "한국어", "한국어",
      "한국어"]),
    ("SYSTEM_LANGUAGE_INDONESIAN",
     ["Bahasa Indonesia", "Bahasa Indonesia", "Bahasa Indonesia", "Bahasa Indonesia",
      "Bahasa Indonesia", "Bahasa Indonesia", "Bahasa Indonesia", "Bahasa Indonesia",
      "Bahasa Indonesia", "Bahasa Indonesia", "Bahasa Indonesia", "Bahasa Indonesia",
      "Bahasa Indonesia"]),
    ("SYSTEM_LANGUAGE_RUSSIAN",
     ["Русский", "Русский", "Русский", "Русский",
      "Русский", "Русский", "Русский", "Русский",
      "Русский", "Русский", "Русский", "Русский",
      "Русский"]),
]

# The account and leaderboard screens' texts, in English in every language until they are translated.
ACCOUNT_TEXTS = [
    ("STRING_FREE", "Free"),
    ("STRING_CHANGE", "Change"),
    ("STRING_INVALID_NAME", "A name has 3 to 12 letters, digits or spaces."),
    ("STRING_CONFIRM_LOG_OUT", "Log out of this account?"),
    ("STRING_NOT_SIGNIN", "Signing in failed."),
    ("STRING_ACCOUNT_ALREADY_LINK", "This account is already linked. Sign in with another one."),
    ("STRING_GIFTCODE_INVALID", "This code is not valid."),
    ("STRING_GIFTCODE_USED", "This code has already been used."),
    ("STRING_NOT_RANKED", "Not ranked"),
    ("STRING_CLAIM", "Claim"),
    ("STRING_UNOCCUPIED", "Unoccupied"),
    ("STRING_INCOMPLETE", "Incomplete"),
    ("TITLE_WOH_STAGE", "Campaign"),
    ("TITLE_WOH_HUMAN", "Human"),
    ("TITLE_WOH_BEAST", "Beast"),
    ("TITLE_WOH_MACHINE", "Machine"),
    ("STRING_WOH_STAGE", "Clear stage {0}"),
    ("STRING_WOH_HUMAN", "Reach {0} human points"),
    ("STRING_WOH_BEAST", "Reach {0} beast points"),
    ("STRING_WOH_MACHINE", "Reach {0} machine points"),
]
BASE += [(key, [text] * len(LANGUAGES)) for key, text in ACCOUNT_TEXTS]

# The screens' own texts (screens.py) and the battle's floating words (words.py).
BASE += list(words.columns(screens.SCREEN).items())
BASE += [("STRING_" + day, texts) for day, texts in words.WEEKDAYS.items()]
BASE += [("STRING_STATUS_" + status, texts) for status, texts in words.STATUSES.items()]
BASE += [("STRING_SKILL_TYPE_" + effect, texts) for effect, texts in words.SKILL_EFFECTS.items()]
BASE += [("STRING_STAT_" + stat, texts) for stat, texts in words.STATS.items()]

# Item names, descriptions and floating tooltips: item id -> (name, description).
ITEMS = {
    "CUR1": ("Metal Shards", "The common coin. Levels up heroes and equipment."),
    "CUR2": ("Shiny Ore", "The precious ore. Buys summons, refreshes and offers."),
    "CUR3": ("Account Experience", "Raises your account level."),
    "CUR5": ("Totem Points", "Unlock totem slots."),
    "CUR6": ("Power Essence", "Levels up heroes past their limits."),
    "CUR8": ("Hero Coins", "Spent in the hero store."),
    "CUR9": ("Dungeon Coins", "Spent in the dungeon store."),
    "CUR10": ("Guild Coins", "Spent in the guild store."),
    "CUR11": ("VIP Points", "Raise your VIP level."),
    "CUR12": ("Summon Scroll", "Summons one hero."),
    "CARD_COMMON": ("Common Hero Card", "Gives a random common hero."),
    "CARD_ELITE": ("Elite Hero Card", "Gives a random elite hero."),
    "CARD_LH01": ("Lord Marshal Shard", "Collect 30 to recruit the Lord Marshal."),
    "CARD_LB01": ("Mountain Bear Shard", "Collect 30 to recruit the Mountain Bear."),
    "IDLE_GOLD_2H": ("Metal Shards Pouch", "Two hours of idle metal shards."),
    "IDLE_EXP_2H": ("Experience Pouch", "Two hours of idle account experience."),
    "IDLE_ESSENCE_8H": ("Essence Pouch", "Eight hours of idle power essence."),
    "CHEST_EQUIP": ("Equipment Chest", "Holds a random piece of equipment."),
}

# Daily and weekly quest descriptions by the quest's type; {n} is its requireNumber.
QUESTS = {
    "CollectLoot": "Collect idle loot {n} time(s)",
    "ChallengeBoss": "Challenge the boss {n} time(s)",
    "LevelUpHero": "Level up heroes {n} time(s)",
    "LevelUpEquipment": "Level up equipment {n} time(s)",
    "UseFastReward": "Take a fast reward {n} time(s)",
    "SummonHero": "Summon {n} hero(es)",
    "AscendHero": "Ascend heroes {n} time(s)",
    "StartTowerBattle": "Fight in a tower {n} time(s)",
    "EndDungeonBattle": "Fight the dungeon boss {n} time(s)",
    "StartBountyQuest": "Start {n} bounty quest(s)",
    "PurchaseFromStore": "Buy {n} item(s) in the store",
    "PurchaseFromDungeonStore": "Buy {n} item(s) in the dungeon store",
    "WinTowerBattle": "Win {n} tower battle(s)",
    "ForgeEquipment": "Forge equipment {n} time(s)",
    "StartArenaBattle": "Fight in the arena {n} time(s)",
}

# Campaign quest descriptions, one key per chain; {0} is the value to reach.
CAMPAIGN_QUESTS = {
    "CompleteStage": ("QUEST_CAMPAIGN_COMPLETE_STAGE", "Complete stage {0}"),
    "CompleteArena": ("QUEST_CAMPAIGN_COMPLETE_AREA", "Complete area {0}"),
    "ReachHeroLevel": ("QUEST_CAMPAIGN_REACH_HERO_LEVEL", "Raise a hero to level {0}"),
    "ReachPlayerLevel": ("QUEST_CAMPAIGN_REACH_PLAYER_LEVEL", "Reach account level {0}"),
    "ReachVIPLevel": ("QUEST_CAMPAIGN_REACH_VIP_LEVEL", "Reach VIP level {0}"),
}

# The tutorial messages, by the message key of their rows.
TUTORIALS = {
    "TUTORIAL_INTRO_1001": "Welcome to Emberlode, commander! The realm needs heroes.",
    "TUTORIAL_INTRO_1002": "Monsters have taken the lowlands. We must push them back.",
    "TUTORIAL_INTRO_1003": "I have gathered a few brave souls. They will follow your lead.",
    "TUTORIAL_INTRO_1004": "Lead them well, and more will answer the call.",
    "TUTORIAL_INTRO_1005": "Good luck! I will guide you through your first steps.",
    "TUTORIAL_INTRO_2001": "Your heroes fight on their own, even while you are away.",
    "TUTORIAL_INTRO_2002": "They gather loot with every battle they win.",
    "TUTORIAL_INTRO_2003": "Come back often to collect it.",
    "TUTORIAL_INTRO_3001": "Open the idle tab.",
    "TUTORIAL_INTRO_3002": "Tap your first hero to put them in the team.",
    "TUTORIAL_INTRO_3003": "Add your second hero too.",
    "TUTORIAL_INTRO_3004": "Now tap Battle to challenge the boss.",
    "TUTORIAL_INTRO_3005": "Well fought! Close the results to go on.",
    "TUTORIAL_INTRO_4001": "Your heroes have gathered loot. Tap the loot chest.",
    "TUTORIAL_INTRO_4002": "Tap Collect to take it.",
    "TUTORIAL_INTRO_5001": "Open the formation tab.",
    "TUTORIAL_INTRO_5002": "Tap your commander's card.",
    "TUTORIAL_INTRO_5003": "Tap Level up to make your commander stronger.",
    "TUTORIAL_INTRO_5004": "Go back to the formation.",
    "TUTORIAL_INTRO_5005": "Return to the idle tab.",
    "TUTORIAL_INTRO_6001": "Open the idle tab once more.",
    "TUTORIAL_INTRO_6002": "Tap Battle to face the next boss.",
    "TUTORIAL_INTRO_6003": "Tap the skill button when it is ready to unleash your skill!",
    "TUTORIAL_GACHA_0": "The summoning altar is open! Tap it.",
    "TUTORIAL_GACHA_1": "Use a summon scroll to call a new hero.",
    "TUTORIAL_GACHA_2": "Tap Summon.",
    "TUTORIAL_GACHA_3": "A new hero has joined you. Close the altar.",
    "TUTORIAL_DUNGEON_0": "The dungeon is open! Tap it.",
    "TUTORIAL_DUNGEON_1": "A new boss guards the dungeon every day.",
    "TUTORIAL_DUNGEON_2": "Pick your team for the fight.",
    "TUTORIAL_DUNGEON_3": "Tap Fight to challenge the boss.",
    "TUTORIAL_BOUNTY_0": "The bounty board is open! Tap it.",
    "TUTORIAL_BOUNTY_1": "Pick a bounty quest.",
    "TUTORIAL_BOUNTY_2": "Send heroes that meet its requirements.",
    "TUTORIAL_BOUNTY_3": "Tap Start. The reward waits when the quest is done.",
    "TUTORIAL_TOTEM_0": "The totem is open! Tap it.",
    "TUTORIAL_TOTEM_1": "Heroes on the totem share the level of your best heroes.",
    "TUTORIAL_TOTEM_2": "Tap an empty slot.",
    "TUTORIAL_TOTEM_3": "Choose a hero to place on the totem.",
    "TUTORIAL_GENERALTOWER_0": "The tower is open! Tap it.",
    "TUTORIAL_GENERALTOWER_1": "Climb the tower floor by floor.",
    "TUTORIAL_GENERALTOWER_2": "Every floor holds a reward.",
    "TUTORIAL_GENERALTOWER_3": "Tap the tower to enter.",
    "TUTORIAL_GENERALTOWER_4": "Tap Fight to take on the first floor.",
    "TUTORIAL_RACETOWER_0": "The race towers are open! Tap the tower.",
    "TUTORIAL_RACETOWER_1": "Each race tower is open on some days of the week.",
    "TUTORIAL_RACETOWER_2": "Only heroes of its race may climb it.",
    "TUTORIAL_RACETOWER_3": "Tap an open race tower.",
    "TUTORIAL_RACETOWER_4": "Tap Fight to take on its first floor.",
    "TUTORIAL_GODSPEED_0": "Godspeed is open! Tap it.",
    "TUTORIAL_GODSPEED_1": "Godspeed gives you hours of loot at once.",
    "TUTORIAL_DUNGEONCOIN_0": "You earned dungeon coins!",
    "TUTORIAL_DUNGEONCOIN_1": "Open the dungeon store.",
    "TUTORIAL_DUNGEONCOIN_2": "Spend dungeon coins on its goods.",
    "TUTORIAL_DUNGEONCOIN_3": "Tap an item to buy it.",
}

# Triggered offers: offer id -> (title, description).
TRIGGER_OFFERS = {
    "offer_tutorial": ("Beginner's Offer", "Shiny ore and an elite hero card, for a limited time."),
}

# The description of a bundle's popup, by the IAPConfig id of the deal; {0} is its purchase limit.
BUNDLES = {
    "ore_small": "A handful of shiny ore. Purchases left: {0}",
    "ore_medium": "A sack of shiny ore. Purchases left: {0}",
    "ore_large": "A chest of shiny ore. Purchases left: {0}",
    "daily_free": "A free gift, every day. Purchases left: {0}",
    "daily_pack": "Today's deal. Purchases left: {0}",
    "weekly_pack": "This week's deal. Purchases left: {0}",
    "monthly_pack": "This month's deal. Purchases left: {0}",
}

# Shown with the amount on a shiny-ore bundle: the name of its first goods.
SHINY_ORE_NAMES = {"CUR2": "Shiny Ore"}

# Texts given in every language for derived keys: key -> texts in LANGUAGES order.
TRANSLATED = {}

SHOP_TYPES = ENUMS["ShopType"]
BUNDLE_SHOPS = {"ShinyOre", "DailyDeal", "WeeklyDeal", "MonthlyDeal"}


def derived_keys(tables):
    """The keys the configuration makes the client look up, each with its English text. The rules:
    items (name, description and floating tooltip of every ItemConfig row); daily and weekly quests
    (the id padded to two digits); campaign quests (one text per chain in use); the messages of both
    tutorial tables; triggered offers (title and description); the deal bundles' popup texts and
    the names of the shiny-ore bundles' goods."""
    keys = {}

    def add(key, text):
        keys.setdefault(key, text)

    def need(table, key, what):
        if key not in table:
            raise SystemExit(f"configgen: no text for {what} {key!r}; add it to texts.py")
        return table[key]

    for row in tables["ItemConfig"]:
        name, description = need(ITEMS, row["itemId"], "the item")
        add("TOOLTIP_NAME_" + row["itemId"], name)
        add("TOOLTIP_DESC_" + row["itemId"], description)
        add("TOOLTIP_FLOAT_" + row["itemId"], f"{name}: {description}")
    for table, prefix in (("DailyQuestConfig", "QUEST_DAILY_"), ("WeeklyQuestConfig", "QUEST_WEEKLY_")):
        for row in tables[table]:
            quest = need(QUESTS, ENUMS["QuestType"][row["type"]], "the quest type")
            add(f"{prefix}{row['id']:02d}", quest.format(n=row["requireNumber"]))
    for row in tables["CampaignQuestConfig"]:
        add(*need(CAMPAIGN_QUESTS, ENUMS["CampaignQuestType"][row["typeCampaign"]], "the campaign chain"))
    for table in ("IntroTutorialConfig", "StageTriggerTutorialConfig"):
        for row in tables[table]:
            add(row["message"], need(TUTORIALS, row["message"], "the tutorial message"))
    for row in tables["TriggerOfferConfig"]:
        title, description = need(TRIGGER_OFFERS, row["id"], "the triggered offer")
        add("STRING_TRIGGER_OFFER_TITLE_" + row["id"], title)
        add("STRING_TRIGGER_OFFER_DESCRIPTION_" + row["id"], description)
    for row in tables["IAPConfig"]:
        shop = SHOP_TYPES[row.get("shop", 0)]
        if shop not in BUNDLE_SHOPS:
            continue
        add("STRING_CONTENT_DESCRIPTION_" + row["id"].upper(), need(BUNDLES, row["id"], "the bundle"))
        if shop == "ShinyOre":
            item = row["item"].split(";")[0].split("-")[0]
            add("STRING_NAME_" + item, need(SHINY_ORE_NAMES, item, "the shiny-ore goods"))
    return keys


def fill(pattern, **fields):
    """The pattern of words.PATTERNS in every language, with fields given per language (lists) or
    the same in every language."""
    return [words.PATTERNS[pattern][i].format(**{name: value[i] if isinstance(value, list) else value
                                                 for name, value in fields.items()})
            for i in range(len(LANGUAGES))]


def built_keys(tables):
    """The keys the client builds from ids and numbers of the rows, each with its texts in every
    language. The rules: heroes' and dungeon bosses' names, portrait tooltips, stories (heroes) and
    skill texts (a name and a description per level of GameplayConfig's skill levels; a boss has
    one level); equipment names, descriptions, rarity lines and skill panels (a headgear's race
    skill; a weapon's or armour's skill name, summary and five grades); the world map's areas; the
    bounty quests; the towers' titles; the stores' "not enough" toasts for their currencies."""
    keys = {}
    screen = words.columns(screens.SCREEN)

    def race_word(race):  # the screens' word for a race
        return screen["STRING_RACE_" + ENUMS["RaceCharacterType"][race].upper()]

    def add(key, texts):
        keys.setdefault(key, texts)

    def name(character):
        if character not in words.NAMES:
            raise SystemExit(f"configgen: no name for the character {character!r}; add it to words.py")
        return words.NAMES[character]

    def skills(character, actives, passives):
        for level in range(1, actives + 1):
            add(f"SKILL_ACTIVE_{character}_A{level}", fill("active"))
            add(f"DESC_SKILL_ACTIVE_{character}_A{level}", fill("active_desc", percent=100 + 50 * level))
        for level in range(1, passives + 1):
            add(f"SKILL_PASSIVE_{character}_P{level}", fill("passive"))
            add(f"DESC_SKILL_PASSIVE_{character}_P{level}", fill("passive_desc", percent=5 + 5 * level))

    rules = tables["GameplayConfig"][0]
    actives = len([x for x in rules["levelActiveSkill"].split(";") if x])
    passives = len([x for x in rules["levelPassiveSkill"].split(";") if x])
    for row in tables["FollowerCharacter"]:
        hero = row["followerId"]
        race = race_word(row["race"])
        add("CHARACTER_" + hero, [name(hero)] * len(LANGUAGES))
        add("TOOLTIP_ICON_" + hero, fill("icon", name=name(hero), race=race))
        add("STORY_" + hero, fill("story", name=name(hero)))
        skills(hero, actives, passives)
    for row in tables["DungeonBossConfig"]:
        boss = row["bossId"]
        race = race_word(row["race"])
        add("CHARACTER_" + boss, [name(boss)] * len(LANGUAGES))
        add("TOOLTIP_ICON_" + boss, fill("icon", name=name(boss), race=race))
        skills(boss, 1, 1)

    kinds = {"Weapon": "WEAPON", "Armor": "ARMOR", "Headgear": "HEAD", "Trinket": "TRINKET"}
    for row in tables["EquipmentConfig"]:
        item = row["equipmentId"]
        equip = ENUMS["EquipType"][row["typeEquip"]]
        rarity_name = ENUMS["RarityEquipment"][row["rarity"]]
        rarity = words.RARITIES[rarity_name]
        noun = words.EQUIPMENT_NOUNS[ENUMS["WeaponType"][row["typeWeapon"]] if equip == "Weapon" else equip]
        add(f"{kinds[equip]}_{item.upper()}",
            [words.EQUIPMENT_NAME[i].format(rarity=rarity[i], noun=noun[i]) for i in range(len(LANGUAGES))])
        add(f"DESC_{kinds[equip]}_{item.upper()}", words.EQUIPMENT_DESCRIPTIONS[equip])
        add(f"DESC_{rarity_name.upper()}_{equip.upper()}",
            fill("rarity_kind", rarity=rarity, noun=words.EQUIPMENT_NOUNS[equip]))
        if equip == "Headgear":
            race_name = ENUMS["RaceCharacterType"][row["race"]].upper()
            add("SKILL_HEADGEAR_" + race_name, fill("headgear", race=race_word(row["race"])))
            add("SKILL_DESC_HEADGEAR_" + race_name, fill("headgear_desc", race=race_word(row["race"])))
        for skill in [x for x in row["skillId"].split(";") if x]:
            weapon = skill.startswith("W")
            kind = "ACTIVE_" if weapon else "PASSIVE_"
            stem = skill[:-1].replace("-", "_")
            add("SKILL_" + kind + skill.replace("-", "_"),
                fill("weapon_skill", noun=noun) if weapon else fill("armour_skill"))
            add("EQUIPMENT_SKILL_DESC_" + stem, fill("equipment_skill_desc"))
            for grade in range(1, 6):
                add(f"DESC_SKILL_{kind}{stem}{grade}",
                    fill("weapon_grade", grade=grade, percent=100 + 30 * grade) if weapon
                    else fill("armour_grade", grade=grade, percent=4 * grade))

    for area in range(1, tables["WorldMapConfig"][-1]["id"] // 1000 + 1):
        for tail in ("", "_DESC"):
            texts = words.AREAS.get(f"{area}{tail}")
            if texts is None:
                raise SystemExit(f"configgen: no text for the area {area}{tail}; add it to words.py")
            add(f"STRING_AREA_{area}{tail}", texts)
    for row in tables["BountyConfig"]:
        add(f"DESC_BOUNTY_{row['id']}", fill("bounty", level=row["level"]))
    for row in tables["OpenTowerConfig"]:
        add("TITLE_TOWER_" + row["type"].upper(), words.TOWERS[row["type"].upper()])
    for table in ("BlackMarketConfig", "DungeonStoreConfig", "GuildStoreConfig", "HeroStoreConfig"):
        for row in tables[table]:
            item = row["price"].split("-")[0]
            if item != "CUR2":  # a shortage of shiny ore opens the store instead
                add("NOT_ENOUGH_" + item, fill("not_enough", item=need_item(item)[0]))
    return keys


def need_item(item):
    if item not in ITEMS:
        raise SystemExit(f"configgen: no text for the item {item!r}; add it to texts.py")
    return ITEMS[item]


def document(tables):
    """The document's rows: BASE first, then the derived and the built keys that come before lack,
    in rule order."""
    rows = []
    seen = set()
    for key, texts in BASE:
        if len(texts) != len(LANGUAGES):
            raise SystemExit(f"configgen: {key} has {len(texts)} texts for {len(LANGUAGES)} languages")
        if key in seen:
            raise SystemExit(f"configgen: {key} has two texts")
        rows.append({"key": key, **dict(zip(LANGUAGES, texts))})
        seen.add(key)
    for key, english in derived_keys(tables).items():
        if key in seen:
            continue
        seen.add(key)
        texts = TRANSLATED.get(key, [english] * len(LANGUAGES))
        rows.append({"key": key, **dict(zip(LANGUAGES, texts))})
    for key, texts in built_keys(tables).items():
        if key in seen:
            continue
        seen.add(key)
        rows.append({"key": key, **dict(zip(LANGUAGES, texts))})
    return {"LocalizationConfigData": rows}
