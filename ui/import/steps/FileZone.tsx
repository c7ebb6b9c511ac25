// A large zone that opens the file picker on a click and takes a dropped file
// like a picked one.
import { Upload } from 'lucide-react';
import { useRef, useState, type DragEvent } from 'react';
import type { ImportFile } from '../fileLimits';

interface FileZoneProps {
  file: ImportFile | null;
  emptyText: string;
  accept: string;
  onFile(file: File): void;
  testId: string;
  small?: boolean;
}

export function FileZone({ file, emptyText, accept, onFile, testId, small }: FileZoneProps) {
  const input = useRef<HTMLInputElement>(null);
  const [over, setOver] = useState(false);
  const take = (files: FileList | null) => {
    const picked = files?.[0];
    if (picked) onFile(picked);
  };
  const drop = (e: DragEvent) => {
    e.preventDefault();
    setOver(false);
    take(e.dataTransfer.files);
  };
  return (
    <div
      role="button"
      tabIndex={0}
      className={`import-zone${small ? ' import-zone--small' : ''}${over ? ' import-zone--over' : ''}`}
      onClick={() => input.current?.click()}
      onKeyDown={(e) => (e.key === 'Enter' || e.key === ' ') && input.current?.click()}
      onDragOver={(e) => {
        e.preventDefault();
        setOver(true);
      }}
      onDragLeave={() => setOver(false)}
      onDrop={drop}
    >
      <Upload size={small ? 22 : 36} />
      <span>{file ? file.name : emptyText}</span>
      <input
        ref={input}
        type="file"
        accept={accept}
        data-testid={testId}
        hidden
        onClick={(e) => e.stopPropagation()}
        onChange={(e) => {
          take(e.target.files);
          // The same file picked again still counts as a choice.
          e.target.value = '';
        }}
      />
    </div>
  );
}
