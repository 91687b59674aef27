import type { ReactNode } from 'react';

export interface BadgeProps {
  variant?: string;
  label?: ReactNode;
  children?: ReactNode;
  title?: string;
}

export function Badge({ variant = 'neutral', label, children, title }: BadgeProps) {
  return (
    <span className={`badge badge-${variant}`} title={title}>
      {label ?? children}
    </span>
  );
}
