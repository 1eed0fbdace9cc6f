import { forwardRef, type ButtonHTMLAttributes } from 'react';
import styles from './Button.module.css';

export type ButtonVariant = 'primary' | 'secondary' | 'danger' | 'danger-solid';

const VARIANT_CLASS: Record<ButtonVariant, string | undefined> = {
  primary: styles.primary,
  secondary: undefined,
  danger: styles.danger,
  'danger-solid': styles.dangerSolid,
};

type ButtonProps = ButtonHTMLAttributes<HTMLButtonElement> & {
  /** "primary" for the one action a panel is about; "danger" for one that loses something. */
  variant?: ButtonVariant;
  size?: 'normal' | 'small';
};

/** Class names of a button of the kit, for Radix parts that render their own button. */
export function buttonClass(variant: ButtonVariant = 'secondary', size: 'normal' | 'small' = 'normal', extra?: string): string {
  return [styles.button, VARIANT_CLASS[variant], size === 'small' ? styles.small : undefined, extra].filter(Boolean).join(' ');
}

/** A text button. */
export const Button = forwardRef<HTMLButtonElement, ButtonProps>(function Button(
  { variant = 'secondary', size = 'normal', className, type = 'button', ...rest },
  ref,
) {
  return <button ref={ref} type={type} className={buttonClass(variant, size, className)} {...rest} />;
});

type IconButtonProps = ButtonHTMLAttributes<HTMLButtonElement> & {
  /** Read aloud and shown as the tooltip: an icon alone says nothing. */
  label: string;
  /** Turns red under the pointer: the action loses something. */
  danger?: boolean;
};

/** A button that shows only an icon. */
export const IconButton = forwardRef<HTMLButtonElement, IconButtonProps>(function IconButton(
  { label, danger = false, className, type = 'button', title, ...rest },
  ref,
) {
  const classes = [styles.icon, danger ? styles.iconDanger : undefined, className].filter(Boolean).join(' ');
  return <button ref={ref} type={type} className={classes} aria-label={label} title={title ?? label} {...rest} />;
});
