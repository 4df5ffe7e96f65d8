#include "voucher/amount.h"
