// The shared voucher-form window machinery.
