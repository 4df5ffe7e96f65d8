// Print history, report, export, backup and restore.
