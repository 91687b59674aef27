import type { CSSProperties } from 'react';
import { FLOWER_PARTICLES } from '../format';

export interface FlowerBurstProps {
  active: boolean;
}

// Each particle flies out along its own angle, spread evenly over the upper half circle.
// The style carries two custom properties, which React passes through as they are named.
function particleStyle(index: number): CSSProperties & Record<`--${string}`, string> {
  const angle = Math.PI + (Math.PI * (index + 0.5)) / FLOWER_PARTICLES.length;
  const distance = 36;
  return {
    '--burst-x': `${Math.round(Math.cos(angle) * distance)}px`,
    '--burst-y': `${Math.round(Math.sin(angle) * distance)}px`,
  };
}

export function FlowerBurst({ active }: FlowerBurstProps) {
  if (!active) return null;
  return (
    <span className="flower-burst" aria-hidden="true">
      {FLOWER_PARTICLES.map((flower, i) => (
        <span key={i} className="flower-particle" style={particleStyle(i)}>
          {flower}
        </span>
      ))}
    </span>
  );
}
