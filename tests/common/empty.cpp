// Keeps the shared test library non-empty before any double is added.
