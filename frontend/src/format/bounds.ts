// The largest figures the write commands take: far above any household's, and small enough that a 100-year
// forecast still carries every balance to the cent. The number fields refuse past them, so nothing typed is
// one the commands would refuse for its size.

// The magnitude of an amount or a balance, in dollars.
export const MONEY_MAX = 1_000_000_000_000;

// The magnitude of a yearly rate as a fraction: 5 is 500 %.
export const RATE_MAX = 5;
