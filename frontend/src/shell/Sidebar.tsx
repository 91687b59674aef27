import { navItems, settingsItem, type NavItem } from './navItems';
import { Logo } from './Logo';

export interface SidebarProps {
  activeView: string;
  onNavigate: (view: string) => void;
}

function NavButton({ item, active, onNavigate }: { item: NavItem; active: boolean; onNavigate: (view: string) => void }) {
  return (
    <button
      type="button"
      className={active ? 'nav-item nav-active' : 'nav-item'}
      aria-current={active ? 'page' : undefined}
      data-view={item.id}
      onClick={() => onNavigate(item.id)}
    >
      <span className="nav-icon">{item.icon}</span>
      <span className="nav-label">{item.label}</span>
    </button>
  );
}

export function Sidebar({ activeView, onNavigate }: SidebarProps) {
  return (
    <nav className="sidebar">
      <Logo className="sidebar-logo" />
      <div className="nav-list">
        {navItems.map((item) => (
          <NavButton key={item.id} item={item} active={item.id === activeView} onNavigate={onNavigate} />
        ))}
      </div>
      <div className="sidebar-footer">
        <NavButton item={settingsItem} active={activeView === settingsItem.id} onNavigate={onNavigate} />
      </div>
    </nav>
  );
}
