import { cx } from '../kit/classNames';

/** The product's initials on a blue rounded square. */
export default function LogoBadge({ large = false, splash = false }: { large?: boolean; splash?: boolean }) {
  return (
    <div
      className={cx('logo-badge', large && 'logo-badge--large', splash && 'logo-badge--splash')}
      aria-hidden="true"
    >
      BV
    </div>
  );
}
