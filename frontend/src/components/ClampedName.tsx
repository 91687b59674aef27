// A name that stands in a narrow place: it wraps to two lines at most (one where the place asks for it) and
// ends with "…", with the whole name as its title, so that the figures beside it keep their room.
export interface ClampedNameProps {
  name: string;
  className?: string;
}

export function ClampedName({ name, className }: ClampedNameProps) {
  return (
    <span className={['clamped-name', className].filter(Boolean).join(' ')} title={name}>
      {name}
    </span>
  );
}
