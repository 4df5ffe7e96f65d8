// Customers, own accounts and purposes.
