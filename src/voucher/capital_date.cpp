#include "voucher/capital_date.h"
