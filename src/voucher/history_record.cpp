#include "voucher/history_record.h"
