import { Search } from 'lucide-react';
import { Input } from './Input';
import './SearchField.css';

/** The search box above a list of cards, with its magnifier icon. */
export function SearchField({
  value,
  onChange,
  placeholder,
}: {
  value: string;
  onChange: (value: string) => void;
  placeholder: string;
}) {
  return (
    <div className="kit-search">
      <Search size={18} className="kit-search__icon" aria-hidden="true" />
      <Input
        type="search"
        className="kit-search__input"
        value={value}
        placeholder={placeholder}
        aria-label={placeholder}
        onChange={(e) => onChange(e.target.value)}
      />
    </div>
  );
}
