import type { ButtonHTMLAttributes } from 'react';

/** The settings tabs' buttons: "primary" for the one action a panel is about. */
export function Button({
  variant = 'secondary',
  className,
  ...rest
}: ButtonHTMLAttributes<HTMLButtonElement> & { variant?: 'primary' | 'secondary' }) {
  return <button type="button" className={`bv-settings-button bv-settings-button-${variant}${className ? ` ${className}` : ''}`} {...rest} />;
}
