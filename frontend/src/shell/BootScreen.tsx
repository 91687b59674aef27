import { Spinner } from '../components';
import { Logo } from './Logo';

export function BootScreen() {
  return (
    <div className="boot-screen">
      <Logo className="boot-logo" />
      <Spinner size="lg" />
    </div>
  );
}
