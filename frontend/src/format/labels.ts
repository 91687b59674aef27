// Fixed lists the views show.

export const FREQUENCY_LABELS: Readonly<Record<string, string>> = {
  monthly: 'Monthly',
  biweekly: 'Twice a month',
  weekly: 'Weekly',
  bimonthly: 'Every 2 months',
  quarterly: 'Quarterly',
  semiannual: 'Every 6 months',
  annual: 'Annual',
};

// Chart series colours; series i takes entry i modulo 8.
export const SERIES_PALETTE = ['#F59E0B', '#38BDF8', '#34D399', '#F472B6', '#A78BFA', '#FB923C', '#22D3EE', '#4ADE80'] as const;

export function seriesColor(index: number): string {
  const n = SERIES_PALETTE.length;
  return SERIES_PALETTE[((index % n) + n) % n];
}

export const FLOWER_PARTICLES = ['🌸', '🌼', '🌷', '🌸', '🌼'] as const;

// The label of a stored frequency; an unknown value is shown as stored.
export function frequencyLabel(value: string | null | undefined): string {
  return (value && FREQUENCY_LABELS[value]) ?? value ?? '';
}
