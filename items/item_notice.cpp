#include "items/item_notice.h"

ItemNoticeFn g_itemNotice;
