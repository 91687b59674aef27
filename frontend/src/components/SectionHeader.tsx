import type { ReactNode } from 'react';

export interface SectionHeaderProps {
  title: ReactNode;
  action?: ReactNode;
}

export function SectionHeader({ title, action }: SectionHeaderProps) {
  return (
    <div className="section-header">
      <h2 className="section-title">{title}</h2>
      {action !== undefined && <div className="section-action">{action}</div>}
    </div>
  );
}
