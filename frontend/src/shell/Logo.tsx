// The product name with a small flower over its "i".
export function Logo({ className = 'logo' }: { className?: string }) {
  return (
    <div className={className} aria-label="Quillmarsh">
      Qu
      <span className="o-anchor">
        i<span className="o-bloom" aria-hidden="true">🌸</span>
      </span>
      llmarsh
    </div>
  );
}
