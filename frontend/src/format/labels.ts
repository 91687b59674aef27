// The page's fixed colours and the flower burst's particles.

// Chart series colours; series i takes entry i modulo 8.
export const SERIES_PALETTE = ['#F59E0B', '#38BDF8', '#34D399', '#F472B6', '#A78BFA', '#FB923C', '#22D3EE', '#4ADE80'] as const;

export function seriesColor(index: number): string {
  const n = SERIES_PALETTE.length;
  return SERIES_PALETTE[((index % n) + n) % n];
}

export const FLOWER_PARTICLES = ['🌸', '🌼', '🌷', '🌸', '🌼'] as const;
