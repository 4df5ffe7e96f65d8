// History windows.
