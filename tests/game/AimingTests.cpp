// Aiming scenarios.
