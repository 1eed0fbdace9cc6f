import { Pill } from './Pill';

export function PillWindow() {
  return <Pill />;
}
